#pragma once
// The load of every timed game frame: a player who walks the hero back and forth across the
// screen, jumps now and then and keeps Space down, pressing it again often enough that shots
// keep flying.
#include <cstdint>

class SCRIPTED_PLAYER {
public:
    // Pushes the key events that the next frame's drain will find.
    void before_frame();

private:
    int64_t frame = 0;
};

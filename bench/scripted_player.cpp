#include "scripted_player.h"

#include <SDL.h>

#include <stdexcept>

#include "pushed_events.h"

namespace {
constexpr int64_t cycle = 240;
constexpr int64_t refire = 12;

// The keys of one cycle, by its frame.
struct MOVE {
    int64_t frame;
    SDLKey sym;
    bool down;
};
constexpr MOVE walk[] = {
    {0, SDLK_RIGHT, true},    {40, SDLK_UP, true},  {41, SDLK_UP, false},
    {100, SDLK_RIGHT, false}, {105, SDLK_UP, true}, {106, SDLK_UP, false},
    {120, SDLK_LEFT, true},   {160, SDLK_UP, true}, {161, SDLK_UP, false},
    {220, SDLK_LEFT, false},
};

void push_key(SDLKey sym, bool down) {
    if (!pushed(key_event(sym, down))) {
        throw std::runtime_error("cannot push a key event");
    }
}
}  // namespace

void SCRIPTED_PLAYER::before_frame() {
    // Space is held, and let go and pressed again within every twelfth frame: a held Space
    // fires only while shots are in flight, and letting it go opens the fire lock.
    if (frame % refire == 0) {
        if (frame > 0) push_key(SDLK_SPACE, false);
        push_key(SDLK_SPACE, true);
    }
    // Walking right takes the hero to the right wall and walking left back to the left one, so
    // every cycle crosses the screen twice, with a jump on the way and one standing.
    for (const MOVE& move : walk) {
        if (frame % cycle == move.frame) {
            push_key(move.sym, move.down);
        }
    }
    ++frame;
}

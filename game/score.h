#pragma once
// The player's score.
#include <cstdint>

class SCORE {
public:
    int32_t point = 0;  // read directly; only set_point writes it after make

    void make();
    void set_point(int32_t value);
};

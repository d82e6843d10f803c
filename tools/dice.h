#pragma once
// A fixed-seed pseudo-random sequence (xorshift32): the same seed gives the same scenery
// and the same noise on every run and every machine.
#include <cstdint>

class DICE {
public:
    explicit DICE(std::uint32_t seed);
    std::uint32_t next();
    // A whole number in [low, high].
    int between(int low, int high);
    // A fraction in [0, 1).
    float unit();

private:
    std::uint32_t state;
};

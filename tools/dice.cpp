/*
 * Advances a 32-bit xorshift state with shifts of 13, 17 and 5.
 */
#include "tools/dice.h"

// A zero state would stay zero forever.
DICE::DICE(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

std::uint32_t DICE::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

int DICE::between(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(next() % span);
}

float DICE::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

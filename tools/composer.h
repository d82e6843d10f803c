#pragma once
// The game's sounds, made from oscillators and noise: a short dark chiptune that loops
// without a seam, and the zap of a bolt leaving the hero's hand.
#include <vector>

class COMPOSER {
public:
    // Interleaved stereo at the device's rate, in [-1, 1].
    std::vector<float> music() const;
    std::vector<float> pew() const;
};

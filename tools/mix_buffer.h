#pragma once
// Stereo samples being mixed. A looping buffer wraps what runs past its end round to its
// start, so a tune played over and over has no seam where it starts again.
#include <cstddef>
#include <vector>

class MIX_BUFFER {
public:
    MIX_BUFFER(std::size_t frames, bool loops);

    std::size_t frames() const;
    void add(std::size_t frame, float left, float right);
    // Left and right interleaved, scaled so that the loudest sample reaches the peak.
    std::vector<float> interleaved(float peak) const;

private:
    std::size_t length;
    bool wraps;
    std::vector<float> left_channel;
    std::vector<float> right_channel;
};

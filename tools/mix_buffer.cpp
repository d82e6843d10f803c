/*
 * Sums stereo samples into two channels and normalises them once, on the way out.
 */
#include "tools/mix_buffer.h"

#include <algorithm>
#include <cmath>

MIX_BUFFER::MIX_BUFFER(std::size_t frames, bool loops)
    : length(frames), wraps(loops), left_channel(frames, 0.0f), right_channel(frames, 0.0f) {}

std::size_t MIX_BUFFER::frames() const { return length; }

void MIX_BUFFER::add(std::size_t frame, float left, float right) {
    // Past the end, a one-shot buffer drops the sample and a looping one folds it back: frame 105
    // of 100 lands on 5.
    if (frame >= length) {
        if (!wraps) {
            return;
        }
        frame %= length;
    }
    left_channel[frame] += left;
    right_channel[frame] += right;
}

std::vector<float> MIX_BUFFER::interleaved(float peak) const {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < length; ++i) {
        loudest = std::max({loudest, std::abs(left_channel[i]), std::abs(right_channel[i])});
    }
    // A silent buffer gets a gain of 0 rather than a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<float> out;
    out.reserve(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(left_channel[i] * gain);
        out.push_back(right_channel[i] * gain);
    }
    return out;
}

#pragma once
// WAV in the audio device's own format: 22050 Hz, signed 16-bit little-endian, stereo, so
// that the mixer plays the samples without converting them.
#include <string>
#include <vector>

namespace WAV_FILE {
constexpr int rate = 22050;
constexpr int channels = 2;

// Samples interleaved left, right; values in [-1, 1], clipped beyond.
void write(const std::vector<float>& samples, const std::string& path);
}

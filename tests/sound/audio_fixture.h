#pragma once
// Helpers for tests that listen to the mixer: WAV files of known square waves, written into the
// working directory (a scratch one), and SDL's disk audio driver, whose mixed output is read back
// frame by frame. The WAVs are stereo signed 16-bit at the device's rate, so they reach the output
// unconverted and every frame's loudness tells which sounds were playing in it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "media/headless.h"

namespace audio_fixture {

constexpr int32_t device_rate = 22050;
constexpr int32_t buffer_frames = 4096;  // the chunk size the game opens the device with
constexpr int32_t bytes_per_frame = 4;   // stereo, signed 16-bit
constexpr int16_t music_level = 1000;    // the music alone
constexpr int16_t shot_level = 8000;     // a shot, with or without the music under it
constexpr int32_t shot_threshold = shot_level / 2;

inline std::string le16(uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string le32(uint32_t value) { return le16(value & 0xFFFF) + le16(value >> 16); }

// A RIFF WAVE file: one "fmt " chunk with the given fields, then a "data" chunk whose header
// claims `claimed` bytes and that carries `data`.
inline std::string wave_bytes(uint32_t encoding, uint32_t channels, uint32_t rate, uint32_t bits,
                              const std::string& data, uint32_t claimed) {
    uint32_t block = channels * bits / 8;
    std::string format = le16(encoding) + le16(channels) + le32(rate) + le32(rate * block) +
                         le16(block) + le16(bits);
    std::string body = "WAVEfmt " + le32(16) + format + "data" + le32(claimed) + data;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

// A square wave of the given level, its sign flipping every `half_period` frames, both sides
// alike: every frame is exactly +level or -level loud.
inline std::string square_samples(int16_t level, int32_t frames, int32_t half_period = 25) {
    std::string data;
    for (int32_t frame = 0; frame < frames; ++frame) {
        int32_t sample = (frame / half_period) % 2 == 0 ? level : -level;
        data += le16(static_cast<uint32_t>(sample)) + le16(static_cast<uint32_t>(sample));
    }
    return data;
}

// A tone that the mixer plays as it is.
inline std::string tone_bytes(int16_t level, int32_t frames) {
    std::string data = square_samples(level, frames);
    return wave_bytes(1, 2, device_rate, 16, data, static_cast<uint32_t>(data.size()));
}
inline void write_tone(const std::string& path, int16_t level, int32_t frames) {
    fixture::write_file(path, tone_bytes(level, frames));
}

// SDL keeps its audio marked as started after an open that found no driver, and no later open in
// the process would then find one: a test that may leave it so takes it down.
inline void reset_audio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

// Sends the next device opened to a file in the working directory: made before the device opens.
// The driver writes one buffer of `buffer_frames` frames about every 10 ms, several times faster
// than real time.
class DISK_OUTPUT {
public:
    explicit DISK_OUTPUT(const std::string& name) : path(std::filesystem::current_path() / name) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);
    }

    int64_t frames() const {
        std::error_code error;
        auto size = std::filesystem::file_size(path, error);
        return error ? 0 : static_cast<int64_t>(size) / bytes_per_frame;
    }

    // Waits until the device has written `count` frames in all; the test fails past a few seconds.
    void wait_for(int64_t count) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (frames() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(frames(), count) << "the audio device stopped writing";
    }

    // How loud each frame from `first` to `last` is: the larger of its two samples' magnitudes.
    std::vector<int32_t> levels(int64_t first, int64_t last) const {
        std::ifstream file(path, std::ios::binary);
        file.seekg(first * bytes_per_frame);
        std::vector<int16_t> samples(static_cast<size_t>((last - first) * 2));
        file.read(reinterpret_cast<char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
        std::vector<int32_t> result;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            result.push_back(std::max(std::abs(samples[i]), std::abs(samples[i + 1])));
        }
        return result;
    }

    // The frames from `first` to `last` in which a shot is heard.
    int64_t shot_frames(int64_t first, int64_t last) const {
        int64_t count = 0;
        for (int32_t level : levels(first, last)) count += level >= shot_threshold ? 1 : 0;
        return count;
    }

    // The frames from `first` to `last` that hold the music alone, exactly.
    int64_t music_frames(int64_t first, int64_t last) const {
        int64_t count = 0;
        for (int32_t level : levels(first, last)) count += level == music_level ? 1 : 0;
        return count;
    }

    // The frames written so far, past a margin: a buffer mixed before the caller's last action
    // may still be on its way to the file.
    int64_t after_margin() const { return frames() + 2 * buffer_frames; }

    // Lets `count` frames be written past `after_margin` and returns where they start.
    int64_t listen(int64_t count) const {
        int64_t first = after_margin();
        wait_for(first + count);
        return first;
    }

private:
    std::filesystem::path path;
};

}  // namespace audio_fixture

// The sounds of data/: in the audio device's own format, loaded as the game loads them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr int rate = 22050;
constexpr int channels = 2;
constexpr int bytes_per_frame = 4;

// A WAV file's own format and samples, as SDL reads them before any conversion.
struct WAV {
    SDL_AudioSpec format{};
    std::vector<std::int16_t> samples;  // interleaved left, right

    explicit WAV(const char* file) {
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(file, &format, &buffer, &length) == nullptr) {
            ADD_FAILURE() << file << ": " << SDL_GetError();
            return;
        }
        samples.resize(length / sizeof(std::int16_t));
        std::copy_n(buffer, samples.size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(samples.data()));
        SDL_FreeWAV(buffer);
    }

    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }

    int largest_step_inside(int channel) const {
        int largest = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i + channels < samples.size(); i += channels) {
            largest = std::max(largest, std::abs(samples[i + channels] - samples[i]));
        }
        return largest;
    }

    int peak(std::size_t from_frame) const {
        int loudest = 0;
        for (std::size_t i = from_frame * channels; i < samples.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        return loudest;
    }
};

class AUDIO_DEVICE : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(rate, AUDIO_S16LSB, channels, 4096), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
};
}  // namespace

TEST_F(AUDIO_DEVICE, SoundsAreInTheDevicesFormatAndLoadUnconverted) {
    for (const char* file : {"music.wav", "pew.wav"}) {
        const WAV wav(file);
        EXPECT_EQ(wav.format.freq, rate) << file;
        EXPECT_EQ(wav.format.format, AUDIO_S16LSB) << file;
        EXPECT_EQ(wav.format.channels, channels) << file;

        Mix_Chunk* chunk = Mix_LoadWAV(file);
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        EXPECT_EQ(chunk->alen, wav.samples.size() * sizeof(std::int16_t)) << file;
        Mix_FreeChunk(chunk);
    }
}

TEST(MUSIC, IsATuneOfSeveralSecondsThatLoopsWithoutASeam) {
    const WAV music("music.wav");
    ASSERT_FALSE(music.samples.empty());
    EXPECT_GE(music.seconds(), 4.0);
    EXPECT_LE(music.seconds(), 12.0);
    EXPECT_GT(music.peak(0), 8000);
    // From the last frame back to the first no jump larger than any within the tune.
    const std::size_t last = music.samples.size() - channels;
    for (int c = 0; c < channels; ++c) {
        EXPECT_LE(std::abs(music.samples[static_cast<std::size_t>(c)] - music.samples[last + static_cast<std::size_t>(c)]),
                  music.largest_step_inside(c))
            << "channel " << c;
    }
}

TEST(PEW, IsAShortShotThatFadesToSilence) {
    const WAV pew("pew.wav");
    ASSERT_FALSE(pew.samples.empty());
    EXPECT_LT(pew.seconds(), 0.35);
    EXPECT_GT(pew.peak(0), 8000);
    // The last 10 ms are nearly silent and the very last frame is silence: no click.
    const auto tail = pew.samples.size() / channels - rate / 100;
    EXPECT_LT(pew.peak(tail), 1000);
    EXPECT_EQ(pew.samples[pew.samples.size() - 1], 0);
    EXPECT_EQ(pew.samples[pew.samples.size() - 2], 0);
}

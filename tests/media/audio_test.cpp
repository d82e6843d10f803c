// The media layer's audio routines against SDL_mixer: the device the game opens, what the WAV
// loader takes and refuses, and the channels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/rapper.h"
#include "sound/audio_fixture.h"

using namespace audio_fixture;
using namespace RAPPER;

namespace {

// These are the values the game opens the device with. channel_count matches SDL_mixer's default
// allocation of eight mixing channels, which the play test fills.
constexpr int32_t game_rate = 22050;
constexpr int32_t game_channels = 2;
constexpr int32_t game_chunk_size = 4096;
constexpr int32_t channel_count = 8;

// A failing ASSERT in this void helper returns only from the helper, so the calling test carries
// on.
void open_game_device() {
    ASSERT_EQ(mix_openaudio(game_rate, mix_default_format(), game_channels, game_chunk_size), 0);
}

TEST(AudioDevice, OpensWithTheFourValuesItIsGivenAndFailsWithoutADriver) {
    // 0x8010 is SDL's AUDIO_S16LSB, the format that Mix_QuerySpec reports below.
    EXPECT_EQ(mix_default_format(), 0x8010);
    fixture::SCRATCH_DIR scratch;
    DISK_OUTPUT output("device.raw");
    open_game_device();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, game_rate);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, game_channels);
    // After two buffers have been written to device.raw, a frame count that is a multiple of 4096
    // shows that the chunk size reached the device.
    output.wait_for(2 * buffer_frames);
    mix_closeaudio();
    EXPECT_EQ(output.frames() % game_chunk_size, 0) << "the device's buffers are not 4096 frames";

    // An unknown driver name makes the open fail with -1. Mix_QuerySpec then returns 0, because no
    // device is open.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(mix_openaudio(game_rate, mix_default_format(), game_channels, game_chunk_size), -1);
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    mix_closeaudio();
    reset_audio();
}

// Opens the game's device on SDL's dummy driver inside a scratch directory, and closes it after
// each test.
class AUDIO_TEST : public ::testing::Test {
protected:
    fixture::SCRATCH_DIR scratch;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_game_device();
    }
    void TearDown() override { mix_closeaudio(); }
};

// Each of these is refused with a null chunk, without a crash, a leak or a file left open.
struct BAD_WAVE {
    std::string name;
    std::string bytes;
};

std::string tone_data(int32_t frames) { return square_samples(shot_level, frames); }

// wave_bytes is called as (format tag, channels, rate, bits per sample, sample bytes, declared
// data size). Each case breaks one part of a valid 16-bit stereo wave. TruncatedData declares four
// times the bytes present. NoDataChunk keeps only the 12-byte RIFF header and the 24-byte format
// chunk. ShortFormatChunk declares a format chunk of 2 bytes.
std::vector<BAD_WAVE> bad_waves() {
    std::string data = tone_data(100);
    auto size = static_cast<uint32_t>(data.size());
    std::string whole = wave_bytes(1, 2, game_rate, 16, data, size);
    return {
        {"Empty", ""},
        {"Garbage", "these bytes are no sound at all"},
        {"RiffHeaderThenGarbage", std::string("RIFF\x20\0\0\0", 8) + "WAVEgarbage garbage garbage"},
        {"RiffTagAlone", "RIFF"},
        {"TruncatedData", wave_bytes(1, 2, game_rate, 16, data, size * 4)},
        {"NoDataChunk", whole.substr(0, 36)},
        {"ShortFormatChunk", whole.substr(0, 16) + le32(2) + le16(1) + "data" + le32(4) + "abcd"},
        {"NoChannel", wave_bytes(1, 0, game_rate, 16, data, size)},
        {"TwoHundredFiftySixChannels", wave_bytes(1, 256, game_rate, 16, data, size)},
        {"ZeroHertz", wave_bytes(1, 2, 0, 16, data, size)},
        {"OneHertz", wave_bytes(1, 1, 1, 8, data, size)},
        {"HundredMegahertz", wave_bytes(1, 1, 100000000, 8, data, size)},
        {"TwelveBitSamples", wave_bytes(1, 2, game_rate, 12, data, size)},
        {"BadAdpcmBlocks", wave_bytes(2, 2, game_rate, 4, data, size)},
        {"AiffNamedWav", std::string("FORM\x20\0\0\0", 8) + "AIFFgarbage garbage garbage"},
    };
}

TEST_F(AUDIO_TEST, LoadWavRefusesWhatItCannotPlay) {
    for (const BAD_WAVE& bad : bad_waves()) {
        SCOPED_TRACE(bad.name);
        fixture::write_file("bad.wav", bad.bytes);
        // Descriptors are counted before and after each load, to show that every refused file was
        // closed.
        int before = fixture::open_descriptors();
        EXPECT_EQ(mix_loadwav("bad.wav"), nullptr);
        EXPECT_EQ(fixture::open_descriptors(), before);
    }
    int before = fixture::open_descriptors();
    EXPECT_EQ(mix_loadwav("missing.wav"), nullptr);
    EXPECT_EQ(fixture::open_descriptors(), before);
}

// The device takes 4 bytes per frame, 16-bit stereo. The 400 eight-bit mono bytes at 11025 Hz
// become 800 frames at 22050 Hz, so 800 x 4 = 3200 bytes, which is 400 * 8. A length of 0 leaves
// the length unchecked for the extreme rates.
TEST_F(AUDIO_TEST, LoadWavTakesPlainWavesAndConvertsOthers) {
    struct GOOD_WAVE {
        std::string name;
        std::string bytes;
        uint32_t length;  // of the chunk, in the device's format
    };
    std::string data = tone_data(100);
    auto size = static_cast<uint32_t>(data.size());
    std::string eight_bit_mono(400, '\x90');
    std::string with_list = wave_bytes(1, 2, game_rate, 16, data, size);
    // Inserts a LIST chunk, an 8-byte header plus a 6-byte body, right after the 12-byte RIFF
    // header. The RIFF size in bytes 4 to 7 is then rewritten as the file length minus 8.
    with_list.insert(12, "LIST" + le32(6) + "INFOab");
    with_list.replace(4, 4, le32(static_cast<uint32_t>(with_list.size() - 8)));
    std::vector<GOOD_WAVE> good = {
        {"DeviceFormat", wave_bytes(1, 2, game_rate, 16, data, size), size},
        {"EightBitMonoAtHalfRate", wave_bytes(1, 1, game_rate / 2, 8, eight_bit_mono, 400),
         400 * 8},
        {"ListChunkFirst", with_list, size},
        {"SixteenthOfTheRate", wave_bytes(1, 1, 1379, 8, eight_bit_mono, 400), 0},
        {"SixteenTimesTheRate", wave_bytes(1, 2, game_rate * 16, 16, data, size), 0},
    };
    for (const GOOD_WAVE& wave : good) {
        SCOPED_TRACE(wave.name);
        fixture::write_file("good.wav", wave.bytes);
        int before = fixture::open_descriptors();
        Mix_Chunk* chunk = mix_loadwav("good.wav");
        ASSERT_NE(chunk, nullptr);
        if (wave.length != 0) {
            EXPECT_EQ(chunk->alen, wave.length);
        }
        EXPECT_EQ(fixture::open_descriptors(), before);
        mix_freechunk(chunk);
    }
}

TEST_F(AUDIO_TEST, LoadWavGivesNullWhileTheDeviceIsClosed) {
    write_tone("good.wav", shot_level, 100);
    mix_closeaudio();
    int before = fixture::open_descriptors();
    EXPECT_EQ(mix_loadwav("good.wav"), nullptr);
    EXPECT_EQ(fixture::open_descriptors(), before);
    // The device is opened again so that TearDown still closes an open device.
    open_game_device();
}

// A null chunk gives -1 and starts nothing. The chunk looped 9999 times takes channel 0, and each
// further play takes the next free channel up to 7, so a ninth play gets -1. Halting channel -1
// stops every channel, the looping one included, and freeing a null chunk is accepted.
TEST_F(AUDIO_TEST, PlayTakesFreeChannelsUntilNoneIsLeftAndHaltAllStopsThem) {
    write_tone("long.wav", shot_level, 100000);
    Mix_Chunk* chunk = mix_loadwav("long.wav");
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(mix_playchannel(-1, nullptr, 0), -1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a null chunk started something";

    EXPECT_EQ(mix_playchannel(-1, chunk, 9999), 0);
    for (int32_t channel = 1; channel < channel_count; ++channel) {
        EXPECT_EQ(mix_playchannel(-1, chunk, 0), channel);
    }
    EXPECT_EQ(mix_playchannel(-1, chunk, 0), -1) << "a ninth channel";

    mix_haltchannel(-1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the repeating chunk plays on";
    mix_freechunk(chunk);
    mix_freechunk(nullptr);
}

}  // namespace

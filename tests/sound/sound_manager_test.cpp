// The sound family heard through SDL's disk audio driver: what a player hears from the music and
// the shots, and what releasing a sound object does to the channels, with and without a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sound/audio_fixture.h"
#include "sound/musique.h"
#include "sound/son_korvik.h"
#include "sprites/gentilprojectile.h"

using namespace audio_fixture;

// What the sound family asks of SDL_mixer, noted on its way to the library (-Wl,--wrap).
namespace {
// The arguments of one Mix_OpenAudio call; the equality and the output operator let EXPECT_EQ
// compare lists of them and print a mismatch, with the format in hex.
struct OPENING {
    int frequency;
    Uint16 format;
    int channels;
    int chunksize;
    bool operator==(const OPENING& o) const {
        return frequency == o.frequency && format == o.format && channels == o.channels &&
               chunksize == o.chunksize;
    }
};
std::ostream& operator<<(std::ostream& out, const OPENING& o) {
    return out << o.frequency << " Hz, format 0x" << std::hex << o.format << std::dec << ", "
               << o.channels << " channels, chunks of " << o.chunksize;
}
// Every wrapped call in the order it was made; SetUp empties it before each test.
struct MIXER_CALLS {
    std::vector<OPENING> openings;
    std::vector<int> halts;
    std::vector<Mix_Chunk*> freed;
};
MIXER_CALLS mixer_calls;
}  // namespace

extern "C" {
// When the link wraps these names, the __real_ names reach the library and each __wrap_ function
// below records its call before forwarding it.
int __real_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
int __real_Mix_HaltChannel(int channel);
void __real_Mix_FreeChunk(Mix_Chunk* chunk);

int __wrap_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    mixer_calls.openings.push_back({frequency, format, channels, chunksize});
    return __real_Mix_OpenAudio(frequency, format, channels, chunksize);
}
int __wrap_Mix_HaltChannel(int channel) {
    mixer_calls.halts.push_back(channel);
    // With the device closed the halt would read through freed channels: noted, not made.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open; then the halt is only recorded and 0 is
    // returned.
    return Mix_QuerySpec(&frequency, &format, &channels) == 0 ? 0 : __real_Mix_HaltChannel(channel);
}
// Records the pointer before freeing it, so a test can check which chunks were freed and in what
// order.
void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    mixer_calls.freed.push_back(chunk);
    __real_Mix_FreeChunk(chunk);
}
}

namespace {

// At 22050 frames a second, 441 frames last 20 ms, 2205 last 100 ms and 441000 last 20 s.
constexpr int32_t long_music = 441;    // 20 ms, repeated: the music plays on through any test
constexpr int32_t shot_length = 2205;  // 100 ms
constexpr int32_t long_shot = 441000;  // 20 s: still playing when the test releases it
// The channels the tests expect the mixer to have; expect_channel accepts 0 through 7.
constexpr int32_t channel_count = 8;

class SOUND_TEST : public ::testing::Test {
protected:
    fixture::SCRATCH_DIR scratch;
    DISK_OUTPUT output{"heard.raw"};

    void SetUp() override { mixer_calls = {}; }
    // Closes audio if a test left it open, then takes SDL's audio down so the next test's open
    // finds the disk driver again.
    void TearDown() override {
        if (SOUND_MANAGER::audio_is_open) SOUND_MANAGER::stop_audio();
        reset_audio();
    }

    // Makes a sound from the current pew.wav and plays it, handing it back so the test decides
    // when its release happens.
    std::unique_ptr<SON_KORVIK> shot() {
        auto sound = std::make_unique<SON_KORVIK>();
        sound->make();
        sound->play_son(0);
        return sound;
    }
};

void expect_channel(int32_t channel) {
    EXPECT_GE(channel, 0);
    EXPECT_LT(channel, channel_count);
}

TEST_F(SOUND_TEST, MusicPlaysItsFileTenThousandTimesInARow) {
    constexpr int32_t short_music = 7;
    write_tone("music.wav", music_level, short_music);
    MUSIQUE music;
    music.make();
    expect_channel(music.channel_number);

    // 7 frames played 10000 times give 70000 music frames; the wait runs one buffer past them so
    // silence after the last play can be checked.
    int64_t all_plays = int64_t{short_music} * 10000;
    output.wait_for(output.after_margin() + all_plays + buffer_frames);
    int64_t end = output.frames();
    EXPECT_EQ(output.music_frames(0, end), all_plays);
    // Only frames of exactly the music's level count, so the buffer after the last play must hold
    // none.
    EXPECT_EQ(output.music_frames(end - buffer_frames, end), 0) << "the music goes on too long";
}

TEST_F(SOUND_TEST, MusicIsHeardFromSetUpUntilTheEndOfTheGame) {
    write_tone("music.wav", music_level, long_music);
    MUSIQUE music;
    music.make();
    // The device is opened at the WAVs' own rate, format and channel count, so they reach the
    // output unconverted.
    EXPECT_EQ(mixer_calls.openings, (std::vector<OPENING>{{22050, AUDIO_S16LSB, 2, 4096}}));
    EXPECT_TRUE(SOUND_MANAGER::audio_is_open);
    int64_t first = output.listen(3 * buffer_frames);
    EXPECT_EQ(output.music_frames(first, first + 3 * buffer_frames), 3 * buffer_frames);

    SOUND_MANAGER::stop_audio();
    EXPECT_FALSE(SOUND_MANAGER::audio_is_open);
    int64_t end = output.frames();
    // The buffer written last must still be music, so the music played until stop_audio.
    EXPECT_EQ(output.music_frames(end - buffer_frames, end), buffer_frames)
        << "the music stopped before the end of the game";
    // 100 ms is about ten buffers at the driver's 10 ms delay; the file must not grow in that
    // time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(output.frames(), end) << "the device still plays after the end of the game";
}

TEST_F(SOUND_TEST, AShotIsHeardOnceOverTheMusic) {
    write_tone("music.wav", music_level, long_music);
    write_tone("pew.wav", shot_level, shot_length);
    fixture::write_columns_bmp("projectile1.bmp", 26, 20);
    MUSIQUE music;
    music.make();
    KORVIK hero;  // the shot reads only its facing and place
    hero.l_direction_droite = true;
    GENTILPROJECTILE fired;
    fired.maker(hero);
    const SON_KORVIK& pew = fired.son_korvik;
    EXPECT_NE(pew.ptr, nullptr);
    expect_channel(pew.channel_number);
    EXPECT_NE(pew.channel_number, music.channel_number);

    output.listen(shot_length + buffer_frames);
    int64_t end = output.frames();
    // A frame counts as a shot at 4000 or louder: 8000 alone and 7000 to 9000 over the music, so
    // exactly 2205 such frames mean one whole play.
    EXPECT_EQ(output.shot_frames(0, end), shot_length);
    const std::vector<int32_t> heard = output.levels(0, end);
    // One shot over the music peaks at 9000; two overlapping plays would reach 16000 or more.
    EXPECT_LE(*std::max_element(heard.begin(), heard.end()), shot_level + music_level)
        << "two plays of the shot at once";
    EXPECT_EQ(output.music_frames(end - buffer_frames, end), buffer_frames);
}

// A shot's release halts the channel that its play was given, whatever plays there by then.
TEST_F(SOUND_TEST, ReleasingAnOldShotCutsTheNewerShotOnItsChannel) {
    write_tone("music.wav", music_level, long_music);
    MUSIQUE music;
    music.make();
    write_tone("pew.wav", shot_level, 100);
    auto older = shot();
    // Waits up to about 5 s for the 100-frame shot to end, so its channel is free for the newer
    // shot.
    for (int waited = 0; waited < 5000 && Mix_Playing(older->channel_number); ++waited) {
        SDL_Delay(1);
    }

    write_tone("pew.wav", shot_level, long_shot);
    auto newer = shot();
    ASSERT_EQ(newer->channel_number, older->channel_number);
    int64_t before = output.listen(buffer_frames);
    // Before the release every frame of this buffer carries the newer, 20 s shot.
    ASSERT_EQ(output.shot_frames(before, before + buffer_frames), buffer_frames);

    // The older shot's release halts its recorded channel, which now carries the newer shot.
    older.reset();
    int64_t after = output.listen(3 * buffer_frames);
    EXPECT_EQ(output.shot_frames(after, after + 3 * buffer_frames), 0) << "the newer shot plays on";
    EXPECT_EQ(output.music_frames(after, after + 3 * buffer_frames), 3 * buffer_frames);
}

// Whatever made a shot silent, releasing it during the game leaves the music playing.
struct SILENT_SHOT {
    std::string name;
    std::optional<std::string> pew_wav;  // none: no file at all
    int32_t busy_shots;                  // shots already playing over the music
};

void PrintTo(const SILENT_SHOT& silent, std::ostream* out) { *out << silent.name; }

class SILENT_SHOT_TEST : public SOUND_TEST, public ::testing::WithParamInterface<SILENT_SHOT> {};

TEST_P(SILENT_SHOT_TEST, ItsReleaseHaltsNothing) {
    const SILENT_SHOT& silent = GetParam();
    write_tone("music.wav", music_level, long_music);
    MUSIQUE music;
    music.make();
    std::vector<std::unique_ptr<SON_KORVIK>> busy;
    write_tone("pew.wav", shot_level, long_shot);
    // With channel_count - 1 busy shots, these and the music fill all 8 channels.
    for (int32_t i = 0; i < silent.busy_shots; ++i) busy.push_back(shot());
    // pew.wav is replaced only after the busy shots are made, so only the quiet shot meets the
    // broken or missing file.
    if (silent.pew_wav) {
        fixture::write_file("pew.wav", *silent.pew_wav);
    } else {
        std::filesystem::remove("pew.wav");
    }

    auto quiet = shot();
    // -1 means the play was given no channel.
    EXPECT_EQ(quiet->channel_number, -1);
    quiet.reset();
    // Mix_Playing(-1) counts every playing channel; a halt of channel -1 would stop all of them,
    // so music plus every busy shot must still play.
    EXPECT_EQ(Mix_Playing(-1), 1 + silent.busy_shots);

    // Releasing the busy shots halts their channels, which must leave the music alone.
    busy.clear();
    int64_t first = output.listen(3 * buffer_frames);
    EXPECT_EQ(output.music_frames(first, first + 3 * buffer_frames), 3 * buffer_frames)
        << "the music died with a silent shot";
}

// A WAV whose format chunk declares zero channels, with two data bytes.
std::string no_channel_wave() { return wave_bytes(1, 0, device_rate, 16, "\x11\x11", 2); }

INSTANTIATE_TEST_SUITE_P(
    Sound, SILENT_SHOT_TEST,
    ::testing::Values(SILENT_SHOT{"MissingFile", std::nullopt, 0},
                      SILENT_SHOT{"WaveOfNoChannel", no_channel_wave(), 0},
                      SILENT_SHOT{"AllChannelsBusy", tone_bytes(shot_level, long_shot),
                                  channel_count - 1}),
    [](const ::testing::TestParamInfo<SILENT_SHOT>& shot_case) { return shot_case.param.name; });

// As the process exits, after the end of the game and SDL's shutdown: the mixer has no channels
// left then, and a halt would read through them.
TEST_F(SOUND_TEST, ReleaseAfterTheEndOfTheGameOnlyFreesTheChunk) {
    write_tone("music.wav", music_level, long_music);
    write_tone("pew.wav", shot_level, long_shot);
    auto music = std::make_unique<MUSIQUE>();
    music->make();
    auto pew = shot();
    Mix_Chunk* music_chunk = music->ptr.get();
    Mix_Chunk* pew_chunk = pew->ptr.get();
    ASSERT_NE(music_chunk, nullptr);
    ASSERT_NE(pew_chunk, nullptr);

    // The mixer and SDL are shut down and the log emptied, so only what the two releases call is
    // recorded.
    SOUND_MANAGER::stop_audio();
    SDL_Quit();
    mixer_calls = {};
    pew.reset();
    music.reset();
    EXPECT_TRUE(mixer_calls.halts.empty());
    // Both chunks are freed in release order, pew first, and nothing is halted.
    EXPECT_EQ(mixer_calls.freed, (std::vector<Mix_Chunk*>{pew_chunk, music_chunk}));
}

// No audio device at all: the family believes the device open, and every sound is silent.
TEST_F(SOUND_TEST, WithoutADeviceEverySoundIsSilentAndHarmless) {
    EXPECT_FALSE(SOUND_MANAGER::audio_is_open) << "open when the program starts";
    // A driver name SDL cannot find, so the open finds no device; TearDown's reset_audio clears
    // SDL's started state afterwards.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    write_tone("music.wav", music_level, long_music);
    write_tone("pew.wav", shot_level, shot_length);

    auto music = std::make_unique<MUSIQUE>();
    music->make();
    // The family marks audio open although Mix_QuerySpec reports no device.
    EXPECT_TRUE(SOUND_MANAGER::audio_is_open);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "a device opened";
    // With no device no chunk is loaded and no channel is given, for the music and the shot alike.
    EXPECT_EQ(music->ptr, nullptr);
    EXPECT_EQ(music->channel_number, -1);

    auto pew = shot();
    EXPECT_EQ(pew->ptr, nullptr);
    EXPECT_EQ(pew->channel_number, -1);
    pew.reset();

    SOUND_MANAGER::stop_audio();
    EXPECT_FALSE(SOUND_MANAGER::audio_is_open);
    music.reset();
}

}  // namespace

#include "sound/sound_manager.h"

namespace {
constexpr int32_t frequency = 22050;
constexpr int32_t output_channels = 2;
constexpr int32_t chunk_size = 4096;
constexpr int32_t first_free_channel = -1;
constexpr int32_t no_channel = -1;  // what a play that started nothing gives back
}  // namespace

bool SOUND_MANAGER::audio_is_open = false;

void SOUND_MANAGER::open_audio() {
    // Whatever the device answers: without one every load gives null and the game runs silent.
    RAPPER::mix_openaudio(frequency, RAPPER::mix_default_format(), output_channels, chunk_size);
    audio_is_open = true;
}

void SOUND_MANAGER::stop_audio() {
    RAPPER::mix_closeaudio();
    audio_is_open = false;
}

void SOUND_MANAGER::initialise_son(const std::string& file_name) {
    ptr.reset(RAPPER::mix_loadwav(file_name.c_str()));
}

void SOUND_MANAGER::play_son(int32_t repeat_count) {
    channel_number = RAPPER::mix_playchannel(first_free_channel, ptr.get(), repeat_count);
}

void SOUND_MANAGER::stop_son() {
    // A play that started nothing (-1) has no channel of its own: halting -1 would silence every
    // channel, the music included, for the rest of the game.
    if (audio_is_open && channel_number != no_channel) {
        RAPPER::mix_haltchannel(channel_number);
    }
}

SOUND_MANAGER::~SOUND_MANAGER() { stop_son(); }

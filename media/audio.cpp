// Audio device and sound chunks.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#include "media/rapper.h"

namespace {

// SDL 1.2's sample converter keeps its steps in a table of ten and runs past its end (an endless
// loop, then a crash) for a WAV that claims no channel, a rate of 0 Hz, or a rate far from the
// device's. Such a WAV is refused before the loader sees it, as the loader refuses any other file
// that it cannot play. One or two channels at a rate within a factor of 16 of the device's keeps
// the converter well inside its table.
constexpr uint32_t riff_tag = 0x46464952;    // "RIFF"
constexpr uint32_t wave_tag = 0x45564157;    // "WAVE"
constexpr uint32_t format_tag = 0x20746D66;  // "fmt "
constexpr uint32_t fact_tag = 0x74636166;    // "fact"
constexpr uint32_t list_tag = 0x5453494C;    // "LIST"
constexpr uint32_t format_size = 16;
constexpr uint16_t most_channels = 2;
constexpr uint64_t widest_rate_ratio = 16;

bool read_le16(SDL_RWops* source, uint16_t& value) {
    if (SDL_RWread(source, &value, sizeof value, 1) != 1) return false;
    value = SDL_SwapLE16(value);
    return true;
}

bool read_le32(SDL_RWops* source, uint32_t& value) {
    if (SDL_RWread(source, &value, sizeof value, 1) != 1) return false;
    value = SDL_SwapLE32(value);
    return true;
}

struct WAVE_FORMAT {
    uint16_t channels = 0;
    uint32_t rate = 0;
};

// The format the loader will read: that of the first chunk after the RIFF header that is
// neither "fact" nor "LIST", which it takes only when it is "fmt ".
bool read_wave_format(SDL_RWops* source, WAVE_FORMAT& format) {
    uint32_t riff = 0, riff_size = 0, wave = 0;
    if (!read_le32(source, riff) || !read_le32(source, riff_size) || !read_le32(source, wave) ||
        riff != riff_tag || wave != wave_tag) {
        return false;
    }
    uint32_t tag = 0, size = 0;
    while (read_le32(source, tag) && read_le32(source, size)) {
        if (tag == format_tag) {
            uint16_t encoding = 0;
            return size >= format_size && read_le16(source, encoding) &&
                   read_le16(source, format.channels) && read_le32(source, format.rate);
        }
        bool skippable = (tag == fact_tag || tag == list_tag) && size <= INT32_MAX;
        if (!skippable || SDL_RWseek(source, static_cast<int>(size), RW_SEEK_CUR) < 0) {
            return false;
        }
    }
    return false;
}

bool converter_can_take(const WAVE_FORMAT& format, int device_rate) {
    uint64_t rate = format.rate;
    uint64_t device = static_cast<uint64_t>(device_rate);
    return format.channels >= 1 && format.channels <= most_channels &&
           rate * widest_rate_ratio >= device && rate <= device * widest_rate_ratio;
}

// With the device closed the loader refuses every file anyway, and closes it.
bool loadable(SDL_RWops* source) {
    int device_rate = 0;
    uint16_t device_format = 0;
    int device_channels = 0;
    if (Mix_QuerySpec(&device_rate, &device_format, &device_channels) == 0) return true;
    WAVE_FORMAT format;
    bool found = read_wave_format(source, format);
    SDL_RWseek(source, 0, RW_SEEK_SET);
    return found && converter_can_take(format, device_rate);
}

}  // namespace

namespace RAPPER {

uint16_t mix_default_format() { return MIX_DEFAULT_FORMAT; }
int32_t mix_openaudio(int32_t frequency, uint16_t format, int32_t channels, int32_t chunksize) {
    return Mix_OpenAudio(frequency, format, channels, chunksize);
}
void mix_closeaudio() { Mix_CloseAudio(); }
Mix_Chunk* mix_loadwav(const char* file) {
    SDL_RWops* source = SDL_RWFromFile(file, "rb");
    if (source != nullptr && !loadable(source)) {
        SDL_RWclose(source);
        return nullptr;
    }
    return Mix_LoadWAV_RW(source, 1);
}
int32_t mix_playchannel(int32_t channel, Mix_Chunk* chunk, int32_t loops) {
    return Mix_PlayChannelTimed(channel, chunk, loops, -1);
}
int32_t mix_haltchannel(int32_t channel) { return Mix_HaltChannel(channel); }
void mix_freechunk(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }
int32_t mix_init(int32_t flags) { return Mix_Init(flags); }
Mix_Music* mix_loadmus(const char* file) { return Mix_LoadMUS(file); }
int32_t mix_playmusic(Mix_Music* music, int32_t loops) { return Mix_PlayMusic(music, loops); }

}  // namespace RAPPER

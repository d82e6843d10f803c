// Audio device and sound chunks.
#include <SDL.h>
#include <SDL_mixer.h>

#include "media/rapper.h"

namespace RAPPER {

uint16_t mix_default_format() { return MIX_DEFAULT_FORMAT; }
int32_t mix_openaudio(int32_t frequency, uint16_t format, int32_t channels, int32_t chunksize) {
    return Mix_OpenAudio(frequency, format, channels, chunksize);
}
void mix_closeaudio() { Mix_CloseAudio(); }
Mix_Chunk* mix_loadwav(const char* file) { return Mix_LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1); }
int32_t mix_playchannel(int32_t channel, Mix_Chunk* chunk, int32_t loops) {
    return Mix_PlayChannelTimed(channel, chunk, loops, -1);
}
int32_t mix_haltchannel(int32_t channel) { return Mix_HaltChannel(channel); }
void mix_freechunk(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }
int32_t mix_init(int32_t flags) { return Mix_Init(flags); }
Mix_Music* mix_loadmus(const char* file) { return Mix_LoadMUS(file); }
int32_t mix_playmusic(Mix_Music* music, int32_t loops) { return Mix_PlayMusic(music, loops); }

}  // namespace RAPPER

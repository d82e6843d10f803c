/*
 * Declares the routines that video.cpp, images.cpp, audio.cpp and text.cpp define, so the rest of
 * the game reaches the libraries through plain pointers and integers. Library types are only
 * forward-declared: callers hold them by pointer, learn their sizes from the sizeof_ routines and
 * touch their fields through the get_ and set_ routines. Constants come from functions rather than
 * macros, so no caller has to include a library header.
 */
#pragma once
// The media layer: the game's only contact with SDL 1.2, SDL_mixer 1.2 and SDL_ttf 2.0.
// Each routine is one library constant, record size, record field or library call; it keeps
// nothing, checks nothing and hands back what the library gave. Main thread only.
#include <cstdint>

struct SDL_Surface;
struct SDL_PixelFormat;
struct SDL_Rect;
struct SDL_Color;
struct SDL_KeyboardEvent;
struct SDL_keysym;
union SDL_Event;
struct Mix_Chunk;
struct _Mix_Music;
struct _TTF_Font;
// Declared through their struct tags, as the library headers name them, so both declarations can
// meet in one translation unit.
typedef struct _Mix_Music Mix_Music;
typedef struct _TTF_Font TTF_Font;

namespace RAPPER {

// Video, events and keyboard.
uint32_t sdl_init_video();
uint32_t sdl_init_audio();
uint32_t sdl_swsurface();
uint8_t sdl_keydown_const();
uint8_t sdl_keyup_const();
uint8_t sdl_quit_const();
int32_t sdlk_space_const();
int32_t sdlk_escape_const();
int32_t sdlk_up_const();
int32_t sdlk_right_const();
int32_t sdlk_left_const();
// The byte count for an SDL_Event record, as allocate_record takes it.
int32_t sizeof_sdl_event();

uint8_t get_type_from_sdl_event(SDL_Event* event);
// These point into the event itself, so they are valid only while the event record lives.
SDL_KeyboardEvent* get_key_from_event(SDL_Event* event);
SDL_keysym* get_keysym_from_keyboardevent(SDL_KeyboardEvent* key);
// Widened to int32_t so it compares directly with the sdlk_ constants above.
int32_t get_sym_from_keysym(SDL_keysym* keysym);

int32_t sdl_init(uint32_t flags);
SDL_Surface* sdl_setvideomode(int32_t width, int32_t height, int32_t bpp, uint32_t flags);
void sdl_wm_setcaption(const char* title, const char* icon);
int32_t sdl_pollevent(SDL_Event* event);
int32_t sdl_flip(SDL_Surface* screen);
void sdl_delay(uint32_t ms);
void sdl_quit();
// The library's last error text; load_sheet in korvik.cpp adds it to its failure message.
const char* sdl_geterror();

// Images and drawing.
uint32_t sdl_srccolorkey();
int32_t sizeof_sdl_rect();

void set_x_from_sdl_rect(SDL_Rect* rect, int16_t value);
void set_y_from_sdl_rect(SDL_Rect* rect, int16_t value);
void set_w_from_sdl_rect(SDL_Rect* rect, uint16_t value);
void set_h_from_sdl_rect(SDL_Rect* rect, uint16_t value);
int32_t get_w_from_sdl_surface(SDL_Surface* surface);
int32_t get_h_from_sdl_surface(SDL_Surface* surface);
SDL_PixelFormat* get_format_from_sdl_surface(SDL_Surface* surface);
void set_w_from_sdl_surface(SDL_Surface* surface, int32_t value);
void set_h_from_sdl_surface(SDL_Surface* surface, int32_t value);

SDL_Surface* sdl_loadbmp(const char* file);
int32_t sdl_blitsurface(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
int32_t sdl_setcolorkey(SDL_Surface* surface, uint32_t flag, uint32_t key);
uint32_t sdl_maprgb(SDL_PixelFormat* format, uint8_t r, uint8_t g, uint8_t b);
void sdl_freesurface(SDL_Surface* surface);

// Audio device and sound chunks.
uint16_t mix_default_format();
int32_t mix_openaudio(int32_t frequency, uint16_t format, int32_t channels, int32_t chunksize);
void mix_closeaudio();
// Also gives null for a WAV whose header audio.cpp finds the sample converter cannot take.
Mix_Chunk* mix_loadwav(const char* file);
// A channel of -1 takes the first free one; the result is the channel used, or -1 when nothing
// started.
int32_t mix_playchannel(int32_t channel, Mix_Chunk* chunk, int32_t loops);
int32_t mix_haltchannel(int32_t channel);
void mix_freechunk(Mix_Chunk* chunk);
int32_t mix_init(int32_t flags);
Mix_Music* mix_loadmus(const char* file);
int32_t mix_playmusic(Mix_Music* music, int32_t loops);

// Fonts and text rendering.
int32_t sizeof_sdl_color();
void set_r_from_sdl_color(SDL_Color* color, uint8_t value);
void set_g_from_sdl_color(SDL_Color* color, uint8_t value);
void set_b_from_sdl_color(SDL_Color* color, uint8_t value);

int32_t ttf_init();
void ttf_quit();
TTF_Font* ttf_openfont(const char* file, int32_t ptsize);
// The colour goes in by pointer and is copied into the by-value argument the library takes.
SDL_Surface* ttf_rendertext_blended(TTF_Font* font, const char* text, SDL_Color* color);

}  // namespace RAPPER

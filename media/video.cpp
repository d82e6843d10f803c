// Video, events and keyboard.
#include <SDL.h>

#include "media/rapper.h"

namespace RAPPER {

// Library flags and constants handed out as values, for callers that never include SDL.h.
uint32_t sdl_init_video() { return SDL_INIT_VIDEO; }
uint32_t sdl_init_audio() { return SDL_INIT_AUDIO; }
uint32_t sdl_swsurface() { return SDL_SWSURFACE; }
uint8_t sdl_keydown_const() { return SDL_KEYDOWN; }
uint8_t sdl_keyup_const() { return SDL_KEYUP; }
uint8_t sdl_quit_const() { return SDL_QUIT; }
int32_t sdlk_space_const() { return SDLK_SPACE; }
int32_t sdlk_escape_const() { return SDLK_ESCAPE; }
int32_t sdlk_up_const() { return SDLK_UP; }
int32_t sdlk_right_const() { return SDLK_RIGHT; }
int32_t sdlk_left_const() { return SDLK_LEFT; }
// The byte count allocate_record needs for a zero-filled event record that sdl_pollevent can write
// into.
int32_t sizeof_sdl_event() { return static_cast<int32_t>(sizeof(SDL_Event)); }

// The type says which union member is valid: get_key_from_event's result means something only for
// key events.
uint8_t get_type_from_sdl_event(SDL_Event* event) { return event->type; }
SDL_KeyboardEvent* get_key_from_event(SDL_Event* event) { return &event->key; }
SDL_keysym* get_keysym_from_keyboardevent(SDL_KeyboardEvent* key) { return &key->keysym; }
int32_t get_sym_from_keysym(SDL_keysym* keysym) { return static_cast<int32_t>(keysym->sym); }

int32_t sdl_init(uint32_t flags) { return SDL_Init(flags); }
// A bpp of 0 takes the display's current depth; null means no mode could be set, and SDL owns the
// surface it returns.
SDL_Surface* sdl_setvideomode(int32_t width, int32_t height, int32_t bpp, uint32_t flags) {
    return SDL_SetVideoMode(width, height, bpp, flags);
}
void sdl_wm_setcaption(const char* title, const char* icon) { SDL_WM_SetCaption(title, icon); }
// Gives 1 and fills the event when one was queued, and 0 when the queue is empty.
int32_t sdl_pollevent(SDL_Event* event) { return SDL_PollEvent(event); }
// With a software surface this updates the whole screen.
int32_t sdl_flip(SDL_Surface* screen) { return SDL_Flip(screen); }
void sdl_delay(uint32_t ms) { SDL_Delay(ms); }
// Shuts down every SDL subsystem; the window's surface is gone after it.
void sdl_quit() { SDL_Quit(); }
const char* sdl_geterror() { return SDL_GetError(); }

}  // namespace RAPPER

// Fonts and text rendering.
#include <SDL.h>
#include <SDL_ttf.h>

#include "media/rapper.h"

namespace RAPPER {

// The size of an SDL_Color, for code that sees only its forward declaration.
int32_t sizeof_sdl_color() { return static_cast<int32_t>(sizeof(SDL_Color)); }
void set_r_from_sdl_color(SDL_Color* color, uint8_t value) { color->r = value; }
void set_g_from_sdl_color(SDL_Color* color, uint8_t value) { color->g = value; }
void set_b_from_sdl_color(SDL_Color* color, uint8_t value) { color->b = value; }

// TTF_Init gives 0 on success and -1 on failure.
int32_t ttf_init() { return TTF_Init(); }
void ttf_quit() { TTF_Quit(); }
TTF_Font* ttf_openfont(const char* file, int32_t ptsize) { return TTF_OpenFont(file, ptsize); }
SDL_Surface* ttf_rendertext_blended(TTF_Font* font, const char* text, SDL_Color* color) {
    // Dereferenced here because TTF_RenderText_Blended takes the colour by value, so color must
    // not be null.
    return TTF_RenderText_Blended(font, text, *color);
}

}  // namespace RAPPER

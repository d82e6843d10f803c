// Images and drawing.
#include <SDL.h>

#include "media/rapper.h"

namespace RAPPER {

uint32_t sdl_srccolorkey() { return SDL_SRCCOLORKEY; }
// The size of an SDL_Rect, for code that sees only its forward declaration in rapper.h and so
// cannot take sizeof itself.
int32_t sizeof_sdl_rect() { return static_cast<int32_t>(sizeof(SDL_Rect)); }

// These setters narrow to SDL 1.2's field types: x and y are 16-bit signed, w and h 16-bit
// unsigned, so callers must keep values in those ranges.
void set_x_from_sdl_rect(SDL_Rect* rect, int16_t value) { rect->x = value; }
void set_y_from_sdl_rect(SDL_Rect* rect, int16_t value) { rect->y = value; }
void set_w_from_sdl_rect(SDL_Rect* rect, uint16_t value) { rect->w = value; }
void set_h_from_sdl_rect(SDL_Rect* rect, uint16_t value) { rect->h = value; }
int32_t get_w_from_sdl_surface(SDL_Surface* surface) { return surface->w; }
int32_t get_h_from_sdl_surface(SDL_Surface* surface) { return surface->h; }
SDL_PixelFormat* get_format_from_sdl_surface(SDL_Surface* surface) { return surface->format; }
void set_w_from_sdl_surface(SDL_Surface* surface, int32_t value) { surface->w = value; }
void set_h_from_sdl_surface(SDL_Surface* surface, int32_t value) { surface->h = value; }

// The 1 hands the stream over to SDL_LoadBMP_RW, which closes it after reading.
SDL_Surface* sdl_loadbmp(const char* file) { return SDL_LoadBMP_RW(SDL_RWFromFile(file, "rb"), 1); }
int32_t sdl_blitsurface(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    // SDL_UpperBlit is what SDL 1.2's SDL_BlitSurface macro names; it clips the blit and may write
    // the clipped rectangle back into dstrect.
    return SDL_UpperBlit(src, srcrect, dst, dstrect);
}
int32_t sdl_setcolorkey(SDL_Surface* surface, uint32_t flag, uint32_t key) {
    return SDL_SetColorKey(surface, flag, key);
}
uint32_t sdl_maprgb(SDL_PixelFormat* format, uint8_t r, uint8_t g, uint8_t b) {
    return SDL_MapRGB(format, r, g, b);
}
// The release that SURFACE_HANDLE calls.
void sdl_freesurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

}  // namespace RAPPER

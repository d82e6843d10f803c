#pragma once
// A picture of data/ as SDL's BMP loader gives it, with pixels read as 0xRRGGBB.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

class PICTURE {
public:
    explicit PICTURE(const std::string& file);

    bool loaded() const;
    int width() const;
    int height() const;
    const SDL_PixelFormat& format() const;
    std::uint32_t at(int x, int y) const;
    bool transparent(int x, int y) const;
    // Pixels of the rectangle that are not the key colour.
    int visible_in(int left, int top, int w, int h) const;

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
};

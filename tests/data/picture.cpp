/*
 * Wraps a BMP loaded by SDL in a surface freed with SDL_FreeSurface, reads its pixels as 32-bit
 * words masked to their colour bytes, and counts pixels that are not magenta.
 */
#include "data/picture.h"

namespace {
constexpr std::uint32_t magenta = 0xFF00FF;
}

PICTURE::PICTURE(const std::string& file) : surface(SDL_LoadBMP(file.c_str()), SDL_FreeSurface) {}

bool PICTURE::loaded() const { return surface != nullptr; }

int PICTURE::width() const { return surface->w; }

int PICTURE::height() const { return surface->h; }

const SDL_PixelFormat& PICTURE::format() const { return *surface->format; }

std::uint32_t PICTURE::at(int x, int y) const {
    // Rows are pitch bytes apart, which can exceed four times the width; the mask drops the top
    // byte so that a pixel compares as 0xRRGGBB.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0x00FFFFFFu;
}

bool PICTURE::transparent(int x, int y) const { return at(x, y) == magenta; }

int PICTURE::visible_in(int left, int top, int w, int h) const {
    int count = 0;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            count += transparent(x, y) ? 0 : 1;
        }
    }
    return count;
}

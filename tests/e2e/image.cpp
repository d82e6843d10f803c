/*
 * Stores RGB pictures row by row, with pixel (x, y) at index y*w+x. Pictures come from screenshots
 * or from BMP files read through SDL. A keyed load marks magenta pixels in `clear` and lists the
 * indices of the other pixels in `solid`. `shows` walks `solid` to match a sprite at an offset
 * against this image, and `write_ppm` saves an image for a person to look at.
 */
#include "e2e/image.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {
constexpr RGB magenta{255, 0, 255};

using SURFACE = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SURFACE load_bmp(const std::string& path) {
    SURFACE loaded(SDL_LoadBMP(path.c_str()), &SDL_FreeSurface);
    if (!loaded) {
        throw std::runtime_error("cannot load " + path + ": " + SDL_GetError());
    }
    return loaded;
}

// Reads one pixel of a surface of 1 to 4 bytes per pixel.
RGB pixel_of(SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    // `pitch` is the byte length of a row and may be longer than w*bytes; e.g. 3 bytes per pixel
    // with pitch 12 puts (2,1) at offset 12+6=18.
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes;
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<uint32_t>(p[i]) << (8 * i);  // little-endian machine
    }
    RGB colour;
    // SDL_GetRGB decodes the value through the surface's format, which includes a palette lookup
    // for 8-bit surfaces.
    SDL_GetRGB(value, surface->format, &colour.r, &colour.g, &colour.b);
    return colour;
}
}  // namespace

bool RGB::operator==(const RGB& other) const {
    return r == other.r && g == other.g && b == other.b;
}

bool RGB::operator!=(const RGB& other) const { return !(*this == other); }

IMAGE::IMAGE(int width, int height)
    : w(width), h(height), pixels(static_cast<std::size_t>(width * height)) {}

IMAGE IMAGE::from_bmp(const std::string& path, AREA frame, bool keyed) {
    SURFACE surface = load_bmp(path);
    if (frame.x < 0 || frame.y < 0 || frame.x + frame.w > surface->w ||
        frame.y + frame.h > surface->h) {
        throw std::runtime_error(path + " is too small for the frame asked of it");
    }
    IMAGE result(frame.w, frame.h);
    if (keyed) {
        // `clear` is sized only for keyed loads; `transparent` treats an empty `clear` as having
        // no transparent pixels.
        result.clear.assign(result.pixels.size(), false);
    }
    // Locked before `pixels` is read directly.
    SDL_LockSurface(surface.get());
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
            const RGB colour = pixel_of(surface.get(), frame.x + x, frame.y + y);
            result.set(x, y, colour);
            if (keyed && colour == magenta) {
                result.clear[static_cast<std::size_t>(y * frame.w + x)] = true;
            }
        }
    }
    SDL_UnlockSurface(surface.get());
    // Indices are in frame coordinates; with frame.w 4, index 6 is (2,1).
    for (int i = 0; i < frame.w * frame.h; ++i) {
        if (!keyed || !result.clear[static_cast<std::size_t>(i)]) {
            result.solid.push_back(i);
        }
    }
    return result;
}

IMAGE IMAGE::from_bmp(const std::string& path) {
    SURFACE surface = load_bmp(path);
    // The surface is read once here only for its size, and `from_bmp` then loads the file again.
    return from_bmp(path, AREA{0, 0, surface->w, surface->h}, false);
}

int IMAGE::width() const { return w; }

int IMAGE::height() const { return h; }

RGB IMAGE::at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }

void IMAGE::set(int x, int y, RGB colour) { pixels[static_cast<std::size_t>(y * w + x)] = colour; }

bool IMAGE::transparent(int x, int y) const {
    return !clear.empty() && clear[static_cast<std::size_t>(y * w + x)];
}

bool IMAGE::shows(const IMAGE& sprite, int x, int y, double tolerated) const {
    // Rounds down, e.g. 0.1 of 57 opaque pixels allows 5 mismatches, and the sixth fails.
    const int allowed = static_cast<int>(tolerated * static_cast<double>(sprite.solid.size()));
    int mismatches = 0;
    bool on_screen = false;
    for (int index : sprite.solid) {
        const int sx = index % sprite.w;
        const int sy = index / sprite.w;
        // Sprite pixels outside this image are skipped, not counted as mismatches.
        if (x + sx < 0 || y + sy < 0 || x + sx >= w || y + sy >= h) {
            continue;
        }
        on_screen = true;
        if (sprite.pixels[static_cast<std::size_t>(index)] != at(x + sx, y + sy) &&
            ++mismatches > allowed) {
            return false;
        }
    }
    // False when the sprite has no opaque pixel inside this image, and so also for an empty
    // `solid`.
    return on_screen;
}

// Bounds are not checked, so `area` must lie inside both images.
bool IMAGE::same_in(const IMAGE& other, AREA area) const {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (at(x, y) != other.at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

void IMAGE::write_ppm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // The P6 header is followed by raw r, g, b bytes, row by row.
    out << "P6\n" << w << " " << h << "\n255\n";
    for (const RGB& colour : pixels) {
        out.put(static_cast<char>(colour.r));
        out.put(static_cast<char>(colour.g));
        out.put(static_cast<char>(colour.b));
    }
}

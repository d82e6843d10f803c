#pragma once
// An RGB picture: a screenshot of the game's window, or a frame of one of the game's images
// whose magenta pixels are transparent.
#include <cstdint>
#include <string>
#include <vector>

struct RGB {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const RGB& other) const;
    bool operator!=(const RGB& other) const;
};

struct AREA {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class IMAGE {
public:
    IMAGE(int width, int height);

    // The `frame` of a BMP file; with `keyed`, its magenta pixels are transparent.
    static IMAGE from_bmp(const std::string& path, AREA frame, bool keyed);
    // The whole BMP file, with no transparency.
    static IMAGE from_bmp(const std::string& path);

    int width() const;
    int height() const;
    RGB at(int x, int y) const;
    void set(int x, int y, RGB colour);
    bool transparent(int x, int y) const;

    // Whether `sprite` drawn with its top-left corner at (x, y) is what this image shows: every
    // opaque pixel of the sprite that falls inside this image matches, but for at most
    // `tolerated` of them (the share of the opaque pixels that something else may cover).
    bool shows(const IMAGE& sprite, int x, int y, double tolerated = 0.0) const;

    // Whether both show the same pixels in `area`.
    bool same_in(const IMAGE& other, AREA area) const;

    // Writes a binary PPM, for a person to look at.
    void write_ppm(const std::string& path) const;

private:
    int w;
    int h;
    std::vector<RGB> pixels;
    std::vector<bool> clear;  // transparent pixels; empty when the image has none
    std::vector<int> solid;   // where the opaque pixels are, row by row: what `shows` compares
};

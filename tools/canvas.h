#pragma once
// A picture being drawn: 0xRRGGBB pixels, with shapes rasterised on pixel centres so that
// edges come out hard, as pixel art wants them.
#include <cstdint>
#include <vector>

using COLOUR = std::uint32_t;

// The colour the game treats as transparent in every keyed image.
constexpr COLOUR KEY = 0xFF00FF;

struct POINT {
    float x;
    float y;
};

class CANVAS {
public:
    CANVAS(int width, int height, COLOUR fill = KEY);

    int width() const;
    int height() const;
    COLOUR at(int x, int y) const;

    // Every drawing call clips at the edges and refuses the key colour, so nothing visible
    // can turn transparent by accident.
    void plot(int x, int y, COLOUR colour);
    void erase(int x, int y);
    void fill_rect(int x, int y, int w, int h, COLOUR colour);
    void ellipse(POINT centre, float rx, float ry, COLOUR colour);
    void disc(POINT centre, float radius, COLOUR colour);
    void capsule(POINT a, POINT b, float radius, COLOUR colour);
    void polygon(const std::vector<POINT>& corners, COLOUR colour);
    // Rings every drawn pixel with the colour on its transparent 4-neighbours.
    void outline(COLOUR colour);
    // Copies the drawn pixels of the piece with its top-left corner at (x, y).
    void paste(const CANVAS& piece, int x, int y);

    CANVAS mirrored() const;
    CANVAS scaled(int factor) const;
    CANVAS cropped(int x, int y, int w, int h) const;

private:
    bool inside(int x, int y) const;
    std::size_t index(int x, int y) const;

    int w;
    int h;
    std::vector<COLOUR> pixels;
};

/*
 * Keeps a w-by-h grid of 0xRRGGBB pixels in row-major order, all KEY unless a fill is given. The
 * shape routines test pixel centres (i + 0.5, j + 0.5) against their geometry and draw through
 * plot, which clips and throws on KEY. erase is the one drawing call that writes KEY. mirrored,
 * scaled and cropped return new canvases and leave this one unchanged.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>

#include "support/failure.h"

namespace {
// t is p's projection onto ab, clamped to [0, 1], so points past an end measure to that end; a
// zero-length segment keeps t at 0. For a (0,0), b (4,0), p (6,3), t clamps from 1.5 to 1, giving
// hypot(2, 3) ≈ 3.61.
float distance_to_segment(POINT p, POINT a, POINT b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = 0.0f;
    if (length2 > 0.0f) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

int floor_int(float v) { return static_cast<int>(std::floor(v)); }
int ceil_int(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace

CANVAS::CANVAS(int width, int height, COLOUR fill)
    : w(width), h(height), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
    // A zero side throws a FAILURE.
    check(width > 0 && height > 0, "CANVAS: empty picture");
}

int CANVAS::width() const { return w; }

int CANVAS::height() const { return h; }

// Outside the picture it reads KEY, which is how cropped pads past the edges with transparency.
COLOUR CANVAS::at(int x, int y) const { return inside(x, y) ? pixels[index(x, y)] : KEY; }

void CANVAS::plot(int x, int y, COLOUR colour) {
    check(colour != KEY, "CANVAS.plot: the key colour is not a colour to draw with");
    if (inside(x, y)) {
        pixels[index(x, y)] = colour;
    }
}

void CANVAS::erase(int x, int y) {
    if (inside(x, y)) {
        pixels[index(x, y)] = KEY;
    }
}

void CANVAS::fill_rect(int x, int y, int rw, int rh, COLOUR colour) {
    for (int j = y; j < y + rh; ++j) {
        for (int i = x; i < x + rw; ++i) {
            plot(i, j, colour);
        }
    }
}

// Scans the bounding box and plots each pixel whose centre falls inside the normalised ellipse.
// With centre (5,5) and rx = ry = 2, pixel (6,6) gives 0.75² + 0.75² = 1.125 > 1 and stays blank.
void CANVAS::ellipse(POINT centre, float rx, float ry, COLOUR colour) {
    for (int j = floor_int(centre.y - ry); j <= ceil_int(centre.y + ry); ++j) {
        for (int i = floor_int(centre.x - rx); i <= ceil_int(centre.x + rx); ++i) {
            const float dx = (static_cast<float>(i) + 0.5f - centre.x) / rx;
            const float dy = (static_cast<float>(j) + 0.5f - centre.y) / ry;
            if (dx * dx + dy * dy <= 1.0f) {
                plot(i, j, colour);
            }
        }
    }
}

void CANVAS::disc(POINT centre, float radius, COLOUR colour) {
    ellipse(centre, radius, radius, colour);
}

// Every pixel whose centre lies within radius of segment ab gets plotted, giving a thick stroke
// with round ends; only the box around both ends, widened by the radius, is visited.
void CANVAS::capsule(POINT a, POINT b, float radius, COLOUR colour) {
    const int left = floor_int(std::min(a.x, b.x) - radius);
    const int right = ceil_int(std::max(a.x, b.x) + radius);
    const int top = floor_int(std::min(a.y, b.y) - radius);
    const int bottom = ceil_int(std::max(a.y, b.y) + radius);
    for (int j = top; j <= bottom; ++j) {
        for (int i = left; i <= right; ++i) {
            const POINT centre{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f};
            if (distance_to_segment(centre, a, b) <= radius) {
                plot(i, j, colour);
            }
        }
    }
}

void CANVAS::polygon(const std::vector<POINT>& corners, COLOUR colour) {
    if (corners.size() < 3) {
        return;
    }
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const POINT& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Even-odd scanline fill through pixel centres.
    for (int j = floor_int(top); j <= ceil_int(bottom); ++j) {
        const float cy = static_cast<float>(j) + 0.5f;
        std::vector<float> crossings;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const POINT a = corners[k];
            const POINT b = corners[(k + 1) % corners.size()];
            // The half-open test counts a vertex shared by two edges once and skips horizontal
            // edges, so b.y - a.y is never zero here.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Fills pixels whose centres lie in [left, right). With crossings 2.3 and 5.6, i
            // starts at ceil(1.8) = 2 and runs through 5, whose centre 5.5 is still below 5.6.
            for (int i = ceil_int(crossings[k] - 0.5f); static_cast<float>(i) + 0.5f < crossings[k + 1]; ++i) {
                plot(i, j, colour);
            }
        }
    }
}

void CANVAS::outline(COLOUR colour) {
    // Neighbours are tested against a copy taken before any change, so the ring stays one pixel
    // wide instead of spreading.
    const std::vector<COLOUR> before = pixels;
    auto drawn = [&](int x, int y) { return inside(x, y) && before[index(x, y)] != KEY; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (before[index(x, y)] == KEY &&
                (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) {
                pixels[index(x, y)] = colour;
            }
        }
    }
}

// The piece's KEY pixels are skipped so what lies beneath shows through, and plot clips whatever
// falls off this canvas.
void CANVAS::paste(const CANVAS& piece, int x, int y) {
    for (int j = 0; j < piece.h; ++j) {
        for (int i = 0; i < piece.w; ++i) {
            const COLOUR c = piece.pixels[piece.index(i, j)];
            if (c != KEY) {
                plot(x + i, y + j, c);
            }
        }
    }
}

CANVAS CANVAS::mirrored() const {
    CANVAS out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.pixels[out.index(w - 1 - x, y)] = pixels[index(x, y)];
        }
    }
    return out;
}

CANVAS CANVAS::scaled(int factor) const {
    CANVAS out(w * factor, h * factor);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            // Integer division maps each source pixel onto a factor-by-factor block.
            out.pixels[out.index(x, y)] = pixels[index(x / factor, y / factor)];
        }
    }
    return out;
}

CANVAS CANVAS::cropped(int x, int y, int cw, int ch) const {
    CANVAS out(cw, ch);
    for (int j = 0; j < ch; ++j) {
        for (int i = 0; i < cw; ++i) {
            out.pixels[out.index(i, j)] = at(x + i, y + j);
        }
    }
    return out;
}

bool CANVAS::inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

std::size_t CANVAS::index(int x, int y) const {
    // Row-major order: (x, y) sits at y * w + x.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

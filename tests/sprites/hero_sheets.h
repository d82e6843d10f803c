#pragma once
// The hero's four sheets as small fixtures of the sizes the hero needs, each painted with its
// own tag so that a test can tell which sheet is shown and which column of it.
#include <cstdint>

#include "media/headless.h"

namespace hero_sheets {

struct SHEET {
    const char* file;
    int width;
    int height;
    uint8_t tag;
};

// In the order the hero loads them.
constexpr SHEET sheets[] = {{"korvikanimation.bmp", 1920, 94, 11},
                            {"korvikanimation2.bmp", 1920, 94, 12},
                            {"korviksaute.bmp", 2280, 130, 13},
                            {"korviksaute2.bmp", 2280, 130, 14}};
constexpr const SHEET& right_walk = sheets[0];
constexpr const SHEET& left_walk = sheets[1];
constexpr const SHEET& right_jump = sheets[2];
constexpr const SHEET& left_jump = sheets[3];

inline void write_all() {
    for (const SHEET& sheet : sheets) {
        fixture::write_columns_bmp(sheet.file, sheet.width, sheet.height, sheet.tag);
    }
}

// Which sheet a surface was loaded from: the tag its pixels carry.
inline uint8_t tag_of(SDL_Surface* surface) { return fixture::pixel(surface, 0, 0).b; }

}  // namespace hero_sheets

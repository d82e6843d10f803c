#include "tools/bolt_artist.h"

#include <string>

#include "tools/palette.h"

namespace {
constexpr int scale = 2;

// Drawn by hand in art pixels: an arrow head with a white-hot core on a streaking shaft.
// o trail, e edge, b body, c core, . transparent.
constexpr const char* rows[BOLT_ARTIST::height / scale] = {
    ".............",  //
    "......oo.....",  //
    "......oeoo...",  //
    "oo.oooebbeoo.",  //
    "eeeeebbcccbeo",  //
    "eeeeebbcccbeo",  //
    "oo.oooebbeoo.",  //
    "......oeoo...",  //
    "......oo.....",  //
    ".............",  //
};

COLOUR colour_of(char c) {
    switch (c) {
        case 'o':
            return PALETTE::bolt_trail;
        case 'e':
            return PALETTE::bolt_edge;
        case 'b':
            return PALETTE::bolt;
        default:
            return PALETTE::bolt_core;
    }
}
}  // namespace

CANVAS BOLT_ARTIST::flying_right() const {
    CANVAS art(width / scale, height / scale);
    for (int y = 0; y < art.height(); ++y) {
        const std::string row = rows[y];
        for (int x = 0; x < art.width(); ++x) {
            if (row[static_cast<std::size_t>(x)] != '.') {
                art.plot(x, y, colour_of(row[static_cast<std::size_t>(x)]));
            }
        }
    }
    return art.scaled(scale);
}

CANVAS BOLT_ARTIST::flying_left() const { return flying_right().mirrored(); }

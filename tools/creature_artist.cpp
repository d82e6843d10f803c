/*
 * Draws the creature at half size, then doubles and crops it. The left wing, the right wing and
 * the body each go on their own layer, are ringed with ink and pasted in that order, so the body
 * covers the wing roots with a line between them. The face is then painted straight onto the
 * result, without an outline of its own.
 */
#include "tools/creature_artist.h"

#include <vector>

#include "tools/palette.h"

namespace {
constexpr int scale = 2;
// (225 + 1) / 2 = 113 art pixels, which doubles to 226; the crop in creature trims that back to
// 225. The height of 150 halves exactly to 75.
constexpr int art_width = (CREATURE_ARTIST::width + 1) / scale;
constexpr int art_height = CREATURE_ARTIST::height / scale;
constexpr float centre_x = 56.0f;

// Mirrors an x about the body's centre line for the right-hand wing.
float side(float x, bool left) { return left ? x : 2.0f * centre_x - x; }

template <typename PAINT>
void on_layer(CANVAS& art, PAINT paint) {
    CANVAS layer(art.width(), art.height());
    paint(layer);
    layer.outline(PALETTE::ink);
    art.paste(layer, 0, 0);
}
}  // namespace

CANVAS CREATURE_ARTIST::creature() const {
    CANVAS art(art_width, art_height);
    on_layer(art, [](CANVAS& l) { wing(l, true); });
    on_layer(art, [](CANVAS& l) { wing(l, false); });
    on_layer(art, [](CANVAS& l) { body(l); });
    face(art);
    return art.scaled(scale).cropped(0, 0, width, height);
}

void CREATURE_ARTIST::wing(CANVAS& art, bool left) {
    // Every wing point is written for the left wing, and side reflects it for the right, so x = 6
    // becomes 2 x 56 - 6 = 106.
    const auto at = [left](float x, float y) { return POINT{side(x, left), y}; };
    const POINT shoulder = at(46.0f, 27.0f);
    const POINT wrist = at(25.0f, 8.0f);
    // Finger tips from the top of the wing round to its trailing edge near the flank.
    const std::vector<POINT> tips = {at(6.0f, 12.0f), at(6.5f, 31.0f), at(12.0f, 47.0f), at(25.0f, 56.0f)};
    const POINT flank = at(45.0f, 47.0f);

    // Membrane panels between the fingers, each edge sagging inward between two tips.
    std::vector<POINT> edge = {shoulder, wrist};
    POINT previous = tips[0];
    edge.push_back(previous);
    for (std::size_t k = 1; k <= tips.size(); ++k) {
        const POINT next = k < tips.size() ? tips[k] : flank;
        const POINT mid{(previous.x + next.x) / 2.0f, (previous.y + next.y) / 2.0f};
        // Pulls the midpoint 22% of the way toward the wrist: between (6, 12) and (6.5, 31) the
        // midpoint (6.25, 21.5) moves to about (10.4, 18.5).
        const POINT sag{mid.x + (wrist.x - mid.x) * 0.22f, mid.y + (wrist.y - mid.y) * 0.22f};
        edge.push_back(sag);
        edge.push_back(next);
        previous = next;
    }
    art.polygon(edge, PALETTE::wing);
    // Steps by two, so panels 0-1 and 2-3 are lightened; panel 1-2 is repainted in the plain wing
    // colour, and the last panel, down to the flank, in the dark one.
    for (std::size_t k = 0; k + 1 < tips.size(); k += 2) {
        art.polygon({wrist, tips[k], tips[k + 1]}, PALETTE::wing_light);
    }
    art.polygon({wrist, tips[3], flank, shoulder}, PALETTE::wing_dark);
    art.polygon({wrist, tips[1], tips[2]}, PALETTE::wing);

    for (const POINT& tip : tips) {
        art.capsule(wrist, tip, 0.7f, PALETTE::bone);
    }
    art.capsule(shoulder, wrist, 1.6f, PALETTE::fur);
    art.capsule(wrist, at(23.0f, 4.0f), 0.9f, PALETTE::fang);  // the thumb's hook
}

void CREATURE_ARTIST::body(CANVAS& art) {
    // Ears, head, body, belly, legs hanging with claws.
    art.polygon({{43.0f, 18.0f}, {38.0f, 3.0f}, {50.0f, 13.0f}}, PALETTE::fur);
    art.polygon({{58.0f, 13.0f}, {68.0f, 4.0f}, {65.0f, 19.0f}}, PALETTE::fur);
    art.polygon({{42.0f, 15.0f}, {39.5f, 6.0f}, {47.0f, 13.0f}}, PALETTE::wing_dark);
    art.polygon({{60.0f, 13.0f}, {66.0f, 7.5f}, {64.0f, 16.0f}}, PALETTE::wing_dark);
    // Legs and claws come before the body ellipse, whose bottom edge at 42 + 18 = 60 hides the
    // legs' tops at 59.
    art.capsule({49.0f, 59.0f}, {47.0f, 66.0f}, 1.4f, PALETTE::fur_dark);
    art.capsule({62.0f, 59.0f}, {64.0f, 66.0f}, 1.4f, PALETTE::fur_dark);
    art.capsule({44.0f, 67.5f}, {50.0f, 67.5f}, 1.0f, PALETTE::fang);
    art.capsule({61.0f, 67.5f}, {67.0f, 67.5f}, 1.0f, PALETTE::fang);
    art.ellipse({centre_x, 42.0f}, 14.0f, 18.0f, PALETTE::fur);
    art.ellipse({centre_x - 1.0f, 21.0f}, 11.5f, 10.0f, PALETTE::fur);
    art.ellipse({centre_x + 1.0f, 45.0f}, 8.5f, 12.0f, PALETTE::fur_light);
    // Tufts of fur down the belly.
    for (int k = 0; k < 4; ++k) {
        const float y = 38.0f + 5.0f * static_cast<float>(k);
        art.capsule({centre_x - 3.0f, y}, {centre_x, y + 2.0f}, 0.6f, PALETTE::fur);
        art.capsule({centre_x + 5.0f, y + 1.0f}, {centre_x + 2.0f, y + 3.0f}, 0.6f, PALETTE::fur);
    }
    art.ellipse({centre_x - 4.0f, 14.0f}, 5.0f, 2.5f, PALETTE::fur_light);
}

void CREATURE_ARTIST::face(CANVAS& art) {
    // Turned a little to the left, the way it flies: glowing eyes under a scowl, fangs bared.
    const float fx = centre_x - 3.0f;
    art.ellipse({fx - 5.0f, 20.0f}, 3.2f, 2.6f, PALETTE::glow);
    art.ellipse({fx + 5.0f, 20.0f}, 3.0f, 2.6f, PALETTE::glow);
    // fx is 53, so the bright 2 x 2 cores sit at x 47 and 56, inside the eyes centred at 48 and
    // 58.
    art.fill_rect(static_cast<int>(fx) - 6, 19, 2, 2, PALETTE::glow_core);
    art.fill_rect(static_cast<int>(fx) + 3, 19, 2, 2, PALETTE::glow_core);
    art.polygon({{fx - 10.0f, 15.0f}, {fx - 1.0f, 18.5f}, {fx - 1.5f, 20.0f}, {fx - 10.0f, 17.0f}}, PALETTE::ink);
    art.polygon({{fx + 1.0f, 18.5f}, {fx + 9.5f, 15.0f}, {fx + 9.5f, 17.0f}, {fx + 1.5f, 20.0f}}, PALETTE::ink);
    // The smaller mouth ellipse, 0.3 lower, leaves a rim of the larger ink ellipse showing round
    // it.
    art.ellipse({fx, 28.5f}, 6.0f, 3.2f, PALETTE::ink);
    art.ellipse({fx, 28.8f}, 5.0f, 2.3f, PALETTE::mouth);
    art.polygon({{fx - 4.5f, 26.0f}, {fx - 2.0f, 26.0f}, {fx - 3.2f, 30.5f}}, PALETTE::fang);
    art.polygon({{fx + 2.0f, 26.0f}, {fx + 4.5f, 26.0f}, {fx + 3.2f, 30.5f}}, PALETTE::fang);
    art.fill_rect(static_cast<int>(fx) - 1, 23, 1, 1, PALETTE::fur_dark);
    art.fill_rect(static_cast<int>(fx) + 1, 23, 1, 1, PALETTE::fur_dark);
}

/*
 * Paints the whole background scene once at half resolution, then doubles it. scenery runs the
 * static painters back to front on one canvas, each plotting over what came before: dithered sky,
 * stars, moon, far hills with mist, the keep, near hills with trees, graves, then the ground. The
 * painters pass no state between them. They share the file-level constants for size, the moon's
 * position and the score corner, and the terrain curves far_line and near_line, so the keep, stars
 * and trees line up with the hills and moon.
 */
#include "tools/scenery_artist.h"

#include <algorithm>
#include <cmath>

#include "tools/dice.h"
#include "tools/palette.h"

namespace {
// Everything is drawn on a 420 by 320 canvas, where ground_surface 436 becomes row 218; scenery
// enlarges it twofold at the end.
constexpr int scale = 2;
constexpr int art_width = SCENERY_ARTIST::width / scale;
constexpr int art_height = SCENERY_ARTIST::height / scale;
constexpr int surface = SCENERY_ARTIST::ground_surface / scale;
// Element counts of the palette ramps; valid indices run from 0 to the count minus one.
constexpr int sky_steps = sizeof(PALETTE::sky) / sizeof(PALETTE::sky[0]);
constexpr int soil_steps = sizeof(PALETTE::soil) / sizeof(PALETTE::soil[0]);
// The score line is written in white over this corner: kept dark and starless.
constexpr int score_corner_width = 170;
constexpr int score_corner_height = 34;
constexpr POINT moon_centre{318.0f, 74.0f};
constexpr float moon_radius = 24.0f;

// Ordered 4 x 4 dither: blends two neighbouring palette steps without new colours.
float threshold(int x, int y) {
    // Gives each pixel a cut-off between 1/32 and 31/32 that repeats every 4 pixels in x and y.
    // Callers plot, or step up, only where their fraction beats it, so a fraction f lights about f
    // of each 4 x 4 block.
    constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (static_cast<float>(bayer[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// Maps a fractional ramp position to an integer step that always lies in [0, steps - 1]. For
// example, 2.3 at pixel (0, 0) meets threshold 0.03125; 0.3 exceeds it, giving step 3. At (3, 0)
// the threshold is 0.65625, giving step 2. Negative positions give step 0.
int dithered_step(float position, int x, int y, int steps) {
    const float clamped = std::clamp(position, 0.0f, static_cast<float>(steps - 1));
    const int low = static_cast<int>(std::floor(clamped));
    const float fraction = clamped - static_cast<float>(low);
    return std::min(steps - 1, low + (fraction > threshold(x, y) ? 1 : 0));
}

// Row of the far crest at column x, where a smaller row is higher. The Gaussian term lifts the
// crest by up to 18 rows at column 318, the moon's column, forming the crag the keep stands on.
float far_line(int x) {
    const float fx = static_cast<float>(x);
    return 160.0f + 11.0f * std::sin(fx / 41.0f + 1.0f) + 7.0f * std::sin(fx / 19.0f + 2.0f) +
           3.0f * std::sin(fx / 7.3f) - 18.0f * std::exp(-std::pow((fx - 318.0f) / 40.0f, 2.0f));
}

// Ranges from 183.5 to 208.5, while far_line never goes below row 181, so the near crest always
// sits lower on screen than the far one.
float near_line(int x) {
    const float fx = static_cast<float>(x);
    return 196.0f + 7.0f * std::sin(fx / 53.0f + 0.5f) + 4.0f * std::sin(fx / 23.0f + 1.0f) +
           1.5f * std::sin(fx / 5.1f);
}

// Four stacked triangles, each 0.32 of tall deep, each starting 0.2 of tall lower and 1.6 wider
// than the last, then a 2-pixel trunk. With tall 20, tiers start at base-20, -16, -12 and -8 with
// half widths 2, 3.6, 5.2 and 6.8; the trunk runs from base-2 to base+2.
void pine(CANVAS& art, float x, float base, float tall) {
    for (int tier = 0; tier < 4; ++tier) {
        const float t = static_cast<float>(tier);
        const float top = base - tall + t * tall * 0.2f;
        const float half = 2.0f + t * 1.6f;
        art.polygon({{x, top}, {x + half, top + tall * 0.32f}, {x - half, top + tall * 0.32f}}, PALETTE::trees);
    }
    art.fill_rect(static_cast<int>(x) - 1, static_cast<int>(base - tall * 0.1f), 2, static_cast<int>(tall * 0.1f) + 2,
                  PALETTE::trees);
}

// A stone in the soil: lit from above, shaded below, ringed with the darkest soil.
void pebble(CANVAS& art, POINT centre, float radius) {
    // Drawn on a blank full-size layer and pasted at 0, 0, so the outline step works on this
    // stone's shapes alone.
    CANVAS layer(art.width(), art.height());
    layer.ellipse(centre, radius + 0.8f, radius, PALETTE::stone_dark);
    layer.ellipse({centre.x - 0.3f, centre.y - 0.6f}, radius + 0.3f, radius - 0.5f, PALETTE::pebble);
    layer.ellipse({centre.x - radius * 0.4f, centre.y - radius * 0.5f}, radius * 0.45f, radius * 0.3f,
                  PALETTE::pebble_light);
    layer.outline(PALETTE::soil[soil_steps - 1]);
    art.paste(layer, 0, 0);
}

// A trunk from 2 rows below base up to a top leaning 2 pixels right, then three branches and a
// twig off the top, all scaled by tall.
void dead_tree(CANVAS& art, float x, float base, float tall) {
    const POINT top{x + 2.0f, base - tall};
    art.capsule({x, base + 2.0f}, top, 1.3f, PALETTE::trees);
    art.capsule({x + 1.0f, base - tall * 0.55f}, {x - tall * 0.4f, base - tall * 0.85f}, 0.8f, PALETTE::trees);
    art.capsule({x - tall * 0.25f, base - tall * 0.72f}, {x - tall * 0.3f, base - tall * 1.0f}, 0.6f, PALETTE::trees);
    art.capsule({x + 1.5f, base - tall * 0.7f}, {x + tall * 0.45f, base - tall * 0.95f}, 0.7f, PALETTE::trees);
    art.capsule(top, {x + tall * 0.15f, base - tall * 1.15f}, 0.6f, PALETTE::trees);
}
}  // namespace

// Order matters because each step plots over the last. Stars and moon must follow sky, and ground
// comes last to cover the rows below the surface that sky also paints.
CANVAS SCENERY_ARTIST::scenery() const {
    CANVAS art(art_width, art_height);
    sky(art);
    stars(art);
    moon(art);
    far_hills(art);
    keep(art);
    near_hills(art);
    graves(art);
    ground(art);
    // Scaling by 2 turns the 420 x 320 picture into the full 840 x 640 window.
    return art.scaled(scale);
}

void SCENERY_ARTIST::sky(CANVAS& art) {
    for (int y = 0; y < art_height; ++y) {
        for (int x = 0; x < art_width; ++x) {
            // Darkest overhead, glowing at the horizon, and darker still in the score's corner.
            const float height = static_cast<float>(y) / static_cast<float>(surface);
            // corner reaches 1 on an ellipse 260 columns across and 120 rows down from the
            // top-left. gloom therefore falls from 2.2 steps at (0, 0) to nothing on that ellipse.
            const float corner = std::hypot(static_cast<float>(x) / 260.0f, static_cast<float>(y) / 120.0f);
            const float gloom = 2.2f * std::max(0.0f, 1.0f - corner);
            // The step starts at 1.2 overhead, climbs by sky_steps - 1 by the surface row, and
            // loses gloom. At (0, 0) it is 1.2 - 2.2 = -1, clamped to the darkest colour. Rows
            // below the surface overshoot and clamp.
            const float step = 1.2f + std::pow(height, 1.6f) * static_cast<float>(sky_steps - 1) - gloom;
            art.plot(x, y, PALETTE::sky[dithered_step(step, x, y, sky_steps)]);
        }
    }
}

void SCENERY_ARTIST::stars(CANVAS& art) {
    // A constant seed, separate from the other painters' dice.
    DICE dice(7);
    for (int k = 0; k < 140; ++k) {
        const int x = dice.between(0, art_width - 1);
        // Raising the unit value to the power 1.7 crowds stars toward the top; 0.5 gives row 43
        // out of 140.
        const int y = static_cast<int>(std::pow(dice.unit(), 1.7f) * 140.0f);
        const bool bright = dice.between(0, 5) == 0;
        const bool near_moon = std::hypot(static_cast<float>(x) - moon_centre.x,
                                          static_cast<float>(y) - moon_centre.y) < moon_radius + 14.0f;
        // Skips stars in a region 190 wide and 50 tall in the corner, and within 38 pixels of the
        // moon's centre. The rolls happen before this test, so skipped stars still use them up.
        if ((x < score_corner_width + 20 && y < score_corner_height + 16) || near_moon) {
            continue;
        }
        art.plot(x, y, bright ? PALETTE::star : PALETTE::star_dim);
        // Some bright stars also get a dim plus-shaped glow on their four neighbours.
        if (bright && dice.between(0, 2) == 0) {
            art.plot(x - 1, y, PALETTE::star_dim);
            art.plot(x + 1, y, PALETTE::star_dim);
            art.plot(x, y - 1, PALETTE::star_dim);
            art.plot(x, y + 1, PALETTE::star_dim);
        }
    }
}

void SCENERY_ARTIST::moon(CANVAS& art) {
    // Scans the square around the moon and dithers the halo colour, whose strength falls from 1 at
    // the moon's rim to 0 at radius, capped at 0.6 coverage. With radius 40, a pixel 32 from the
    // centre has strength 0.5, so coverage is 0.3. It is plotted where the threshold is below 0.3,
    // which is 5 of every 16 pixels.
    const auto halo = [&](float radius) {
        for (int y = static_cast<int>(moon_centre.y - radius); y <= static_cast<int>(moon_centre.y + radius); ++y) {
            for (int x = static_cast<int>(moon_centre.x - radius); x <= static_cast<int>(moon_centre.x + radius);
                 ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - moon_centre.x,
                                           static_cast<float>(y) + 0.5f - moon_centre.y);
                const float strength = 1.0f - (d - moon_radius) / (radius - moon_radius);
                if (d < radius && strength * 0.6f > threshold(x, y)) {
                    art.plot(x, y, PALETTE::moon_halo);
                }
            }
        }
    };
    halo(moon_radius + 16.0f);
    // The disc goes on after the halo so it covers the halo's inner pixels, where strength exceeds
    // 1; the four shade discs then mark craters.
    art.disc(moon_centre, moon_radius, PALETTE::moon);
    art.disc({moon_centre.x - 8.0f, moon_centre.y - 6.0f}, 5.0f, PALETTE::moon_shade);
    art.disc({moon_centre.x + 7.0f, moon_centre.y + 5.0f}, 7.0f, PALETTE::moon_shade);
    art.disc({moon_centre.x - 3.0f, moon_centre.y + 11.0f}, 3.0f, PALETTE::moon_shade);
    art.disc({moon_centre.x + 10.0f, moon_centre.y - 11.0f}, 2.5f, PALETTE::moon_shade);
}

void SCENERY_ARTIST::far_hills(CANVAS& art) {
    for (int x = 0; x < art_width; ++x) {
        const int top = static_cast<int>(far_line(x));
        // A column is lit when the crest two columns to its right is higher than the crest two
        // columns to its left; only its top two rows take the light colour.
        const bool lit = far_line(x + 2) < far_line(x - 2);  // slopes facing the moon catch its light
        for (int y = top; y < surface; ++y) {
            art.plot(x, y, (lit && y < top + 2) ? PALETTE::far_hills_light : PALETTE::far_hills);
        }
    }
    // Mist pooled in the valley, dithered over the hills.
    for (int y = 170; y < surface; ++y) {
        for (int x = 0; x < art_width; ++x) {
            // Density peaks at 0.55 on row 190 and fades to zero 18 rows either way, so row 199
            // gets 0.275. Pixels above the far crest stay sky.
            const float density = 0.55f * std::max(0.0f, 1.0f - std::abs(static_cast<float>(y) - 190.0f) / 18.0f);
            if (static_cast<float>(y) >= far_line(x) && density > threshold(x, y)) {
                art.plot(x, y, PALETTE::mist);
            }
        }
    }
}

void SCENERY_ARTIST::keep(CANVAS& art) {
    // A ruined keep on the crag under the moon: a broken curtain wall and two towers.
    const int base = static_cast<int>(far_line(318)) + 4;
    // The base sits four rows below the crag crest at column 318, so the foot of the wall sinks
    // into the hill. The curtain wall spans columns 292 to 347 and is 18 rows tall, with 2-wide
    // merlons every 4 columns.
    art.fill_rect(292, base - 18, 56, 18, PALETTE::castle);
    for (int x = 292; x < 348; x += 4) {
        art.fill_rect(x, base - 21, 2, 3, PALETTE::castle);
    }
    // The left tower is 12 wide and 44 tall, with a pointed roof peaking 58 above base. The right
    // tower below is 10 wide and 36 tall, with merlons every 3 columns.
    art.fill_rect(300, base - 44, 12, 44, PALETTE::castle);
    art.polygon({{298.0f, static_cast<float>(base - 44)}, {306.0f, static_cast<float>(base - 58)},
                 {314.0f, static_cast<float>(base - 44)}},
                PALETTE::castle);
    art.fill_rect(328, base - 36, 10, 36, PALETTE::castle);
    for (int x = 327; x < 339; x += 3) {
        art.fill_rect(x, base - 39, 2, 3, PALETTE::castle);
    }
    art.fill_rect(337, base - 36, 2, 4, PALETTE::sky[6]);  // a bite out of the broken tower
    // Three lit windows: one in each tower and one low in the curtain wall.
    art.fill_rect(305, base - 34, 2, 3, PALETTE::window_light);
    art.fill_rect(331, base - 24, 2, 3, PALETTE::window_light);
    art.fill_rect(318, base - 10, 2, 2, PALETTE::window_light);
}

void SCENERY_ARTIST::near_hills(CANVAS& art) {
    for (int x = 0; x < art_width; ++x) {
        for (int y = static_cast<int>(near_line(x)); y < surface; ++y) {
            art.plot(x, y, PALETTE::near_hills);
        }
    }
    DICE dice(11);
    // Trees stand 9 to 22 columns apart from column 4. Each is 12 plus a roll in height and rooted
    // 2 rows below the crest, so its trunk sinks into the hill. A roll of 0 gives a dead tree,
    // anything else a pine.
    for (int x = 4; x < art_width; x += dice.between(9, 22)) {
        const float fx = static_cast<float>(x);
        const float base = near_line(x) + 2.0f;
        const float tall = 12.0f + static_cast<float>(dice.between(0, 12));
        if (dice.between(0, 3) == 0) {
            dead_tree(art, fx, base, tall);
        } else {
            pine(art, fx, base, tall);
        }
    }
}

void SCENERY_ARTIST::graves(CANVAS& art) {
    // Headstones lean on the skyline of the ground, behind where the hero walks.
    const int stones[][3] = {{128, 11, 0}, {146, 8, 1}, {236, 12, 0}, {388, 10, 1}, {404, 13, 0}};
    for (const auto& s : stones) {
        const float x = static_cast<float>(s[0]);
        const float tall = static_cast<float>(s[1]);
        const float top = static_cast<float>(surface) - tall;
        // Each stone gets its own blank layer, outlined in ink and pasted, so the outline is
        // traced per stone.
        CANVAS layer(art_width, art_height);
        if (s[2] == 0) {
            // For {128, 11, 0}, the top is row 207. The body fills columns 124 to 132 from row 210
            // down to the surface, and the ellipse centred at (128.5, 210.5) rounds the top from
            // row 207.
            layer.fill_rect(s[0] - 4, surface - s[1] + 3, 9, s[1] - 2, PALETTE::stone);
            layer.ellipse({x + 0.5f, top + 3.5f}, 4.5f, 3.5f, PALETTE::stone);
            layer.fill_rect(s[0] - 4, surface - s[1] + 3, 1, s[1] - 3, PALETTE::stone_light);
            layer.fill_rect(s[0] - 1, surface - s[1] + 4, 3, 1, PALETTE::stone_dark);
            layer.fill_rect(s[0] - 1, surface - s[1] + 6, 3, 1, PALETTE::stone_dark);
        } else {
            // A 3-wide upright from the top row to the surface, with a 9-wide arm 2 rows down. For
            // {146, 8, 1}, the upright covers columns 145 to 147 and the arm columns 142 to 150,
            // rows 212 to 214.
            layer.fill_rect(s[0] - 1, surface - s[1], 3, s[1], PALETTE::stone);
            layer.fill_rect(s[0] - 4, surface - s[1] + 2, 9, 3, PALETTE::stone);
            layer.fill_rect(s[0] - 1, surface - s[1], 1, s[1], PALETTE::stone_light);
        }
        layer.outline(PALETTE::ink);
        art.paste(layer, 0, 0);
    }
}

void SCENERY_ARTIST::ground(CANVAS& art) {
    DICE dice(23);
    for (int y = surface; y < art_height; ++y) {
        for (int x = 0; x < art_width; ++x) {
            // Depth is negative for the first 6 rows below the surface and reaches 95/96 on the
            // bottom row. The soil therefore holds step 0 just under the turf and darkens
            // downward.
            const float depth = static_cast<float>(y - surface - 6) / static_cast<float>(art_height - surface - 6);
            art.plot(x, y, PALETTE::soil[dithered_step(depth * static_cast<float>(soil_steps - 1), x, y, soil_steps)]);
        }
    }
    // Turf: a bright lip at the surface, its roots hanging ragged into the soil.
    for (int x = 0; x < art_width; ++x) {
        // Turf is 4 rows plus a roll of 0 to 2, with one more row every seventh column. The top
        // row is bright and the last dark, and one soil[0] pixel beneath leaves a ragged edge.
        const int depth = 4 + dice.between(0, 2) + (x % 7 == 0 ? 1 : 0);
        for (int y = surface; y < surface + depth; ++y) {
            const COLOUR c = y == surface ? PALETTE::grass_light : (y == surface + depth - 1 ? PALETTE::grass_dark
                                                                                            : PALETTE::grass);
            art.plot(x, y, c);
        }
        art.plot(x, surface + depth, PALETTE::soil[0]);
    }
    // Blades stand every 2 to 6 columns and rise 1 to 3 pixels above the surface, with the third
    // pixel bent one column right.
    for (int x = 1; x < art_width; x += dice.between(2, 6)) {
        const int tall = dice.between(1, 3);
        for (int k = 1; k <= tall; ++k) {
            art.plot(x + (k == 3 ? 1 : 0), surface - k, k == 1 ? PALETTE::grass : PALETTE::grass_light);
        }
    }
    // Pebbles and a few buried rocks in the soil, roots, and an old skull.
    for (int k = 0; k < 60; ++k) {
        // Pebbles of radius 1 to 2.5 stay at least 12 rows under the surface, clear of the turf,
        // and 4 rows off the bottom.
        const float x = static_cast<float>(dice.between(0, art_width - 1));
        const float y = static_cast<float>(dice.between(surface + 12, art_height - 4));
        pebble(art, {x, y}, 1.0f + static_cast<float>(dice.between(0, 15)) / 10.0f);
    }
    for (const POINT rock : {POINT{52.0f, 262.0f}, POINT{338.0f, 300.0f}, POINT{190.0f, 240.0f}}) {
        pebble(art, rock, 5.0f);
    }
    // Twelve roots hang from 6 rows below the surface. Each has four segments that drop 3 to 7
    // rows and wander up to 5 columns sideways.
    for (int k = 0; k < 12; ++k) {
        POINT from{static_cast<float>(dice.between(0, art_width - 1)), static_cast<float>(surface + 6)};
        for (int piece = 0; piece < 4; ++piece) {
            const POINT to{from.x + static_cast<float>(dice.between(-5, 5)), from.y + static_cast<float>(dice.between(3, 7))};
            art.capsule(from, to, 0.5f, PALETTE::root);
            from = to;
        }
    }
    const POINT skull{262.0f, 282.0f};
    // The skull is painted after the roots and pebbles so it sits on top. The soil[3] rectangles
    // cut eye sockets, a nose and gaps between the teeth.
    art.ellipse(skull, 5.0f, 4.5f, PALETTE::skull);
    art.fill_rect(259, 284, 7, 3, PALETTE::skull);
    art.fill_rect(259, 281, 2, 2, PALETTE::soil[3]);
    art.fill_rect(264, 281, 2, 2, PALETTE::soil[3]);
    art.fill_rect(262, 284, 1, 1, PALETTE::soil[3]);
    art.fill_rect(260, 286, 1, 1, PALETTE::soil[3]);
    art.fill_rect(262, 286, 1, 1, PALETTE::soil[3]);
    art.fill_rect(264, 286, 1, 1, PALETTE::soil[3]);
}

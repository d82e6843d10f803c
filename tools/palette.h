/*
 * Names every colour the artists paint with, so the hero, the creature, the bolt and the vale
 * share one set.
 */
#pragma once
// The game's one palette: dusk purples for the vale, warm colours for the hero so that he
// stands out, crimson for the creature, cyan for the bolts.
#include "tools/canvas.h"

namespace PALETTE {
// on_layer in the creature and figure files rings each part with this, and the creature's brows
// and mouth rim are painted with it directly.
constexpr COLOUR ink = 0x160E1E;  // every outline

// Hero.
constexpr COLOUR skin = 0xEDB48C;
constexpr COLOUR skin_shade = 0xC07E66;
constexpr COLOUR hood = 0xB8352E;
constexpr COLOUR hood_light = 0xE35B3F;
constexpr COLOUR hood_shade = 0x7A1F2A;
// The figure gives near limbs the plain colour and far ones the shade: skin or skin_shade for
// hands, tunic or tunic_shade for sleeves.
constexpr COLOUR tunic = 0x3D6EA8;
// tunic_light marks the near arm and the torso's front stripe, and tunic_shade also paints the
// torso's back stripe.
constexpr COLOUR tunic_light = 0x5E93CC;
constexpr COLOUR tunic_shade = 0x294A78;
constexpr COLOUR belt = 0x6B4226;
constexpr COLOUR gold = 0xF0C040;
constexpr COLOUR trousers = 0x5A3B28;
constexpr COLOUR trousers_shade = 0x3B2619;
constexpr COLOUR boot = 0x2E1F1A;
constexpr COLOUR boot_light = 0x5C4032;
constexpr COLOUR scarf = 0xE8B030;
constexpr COLOUR scarf_shade = 0xB07820;
// Filled as a 1 x 2 block on the face.
constexpr COLOUR eye = 0x1C1020;

// Creature.
constexpr COLOUR fur = 0x3A2440;
constexpr COLOUR fur_light = 0x5C3A5E;
// Used for the creature's legs and for two dark pixels in its face.
constexpr COLOUR fur_dark = 0x24162A;
constexpr COLOUR wing = 0x9C3146;
constexpr COLOUR wing_light = 0xC4495A;
constexpr COLOUR wing_dark = 0x6A2036;
constexpr COLOUR bone = 0x2A1624;
constexpr COLOUR glow = 0xF4F070;
constexpr COLOUR glow_core = 0xFFFFD8;
constexpr COLOUR fang = 0xF2EAD8;
constexpr COLOUR mouth = 0x7A1028;

// Bolt.
constexpr COLOUR bolt_core = 0xF4FFFF;
constexpr COLOUR bolt = 0x7CF0F8;
constexpr COLOUR bolt_edge = 0x2CA8D8;
constexpr COLOUR bolt_trail = 0x1E6C9C;

// Vale.
constexpr COLOUR sky[] = {0x0B0816, 0x120C24, 0x1C1232, 0x2A1840, 0x3B204E,
                          0x522A5A, 0x6D3461, 0x8A4262, 0xA8525E, 0xC26A5A};
constexpr COLOUR star = 0xF0E8FF;
constexpr COLOUR star_dim = 0x9C8CC0;
constexpr COLOUR moon = 0xF0E4C4;
constexpr COLOUR moon_shade = 0xC8B898;
constexpr COLOUR moon_halo = 0x4A3060;
constexpr COLOUR far_hills = 0x3A2C58;
constexpr COLOUR far_hills_light = 0x4A3868;
constexpr COLOUR castle = 0x231A3A;
constexpr COLOUR window_light = 0xF8C060;
constexpr COLOUR mist = 0x6A4C78;
constexpr COLOUR near_hills = 0x22183A;
constexpr COLOUR trees = 0x150F26;
constexpr COLOUR stone = 0x5E5870;
constexpr COLOUR stone_light = 0x7C7690;
constexpr COLOUR stone_dark = 0x3A3448;
constexpr COLOUR grass_light = 0x7A9A48;
constexpr COLOUR grass = 0x4E7038;
constexpr COLOUR grass_dark = 0x34502C;
// Five soil entries, against ten for the sky.
constexpr COLOUR soil[] = {0x4A3428, 0x3E2B22, 0x33231C, 0x291C17, 0x1F1512};
constexpr COLOUR pebble = 0x6E6260;
constexpr COLOUR pebble_light = 0x948682;
constexpr COLOUR root = 0x2A1A14;
constexpr COLOUR skull = 0xD8CCB4;
}  // namespace PALETTE

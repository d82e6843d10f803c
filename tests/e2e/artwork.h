#pragma once
// The game's own images, loaded from its data files, and where the game draws them: what the
// tests look for in screenshots of the window.
#include <optional>
#include <vector>

#include "e2e/image.h"

struct PLACE {
    int x = 0;
    int y = 0;
};

enum class FACING { RIGHT, LEFT };

// Where the game puts things, in window pixels.
namespace STAGE {
constexpr PLACE hero_start{50, 342};
constexpr int right_wall_stop = 662;  // a hero walking right stops here
constexpr int left_wall_stop = 68;    // and walking left, here
constexpr PLACE enemy_start{600, 230};
constexpr int enemy_step = 10;         // pixels leftwards per move
constexpr PLACE shot_offset{112, 26};  // a right-flying shot's start, from the hero
constexpr int shot_speed = 9;          // pixels per frame
constexpr AREA score_line{0, 0, 250, 45};
constexpr int below_sprites = 440;  // no sprite ever reaches these rows
}  // namespace STAGE

class ARTWORK {
public:
    ARTWORK();

    const IMAGE& background() const;

    // The hero's standing pose at (x, start height).
    bool hero_standing(const IMAGE& screen, int x, FACING facing) const;
    // Any frame of its walk at (x, start height).
    bool hero_walking(const IMAGE& screen, int x, FACING facing) const;
    // The height at which a frame of its jump shows at x, if one does.
    std::optional<int> hero_jump_height(const IMAGE& screen, int x, FACING facing) const;

    // Where the enemy is on its flight path; `tolerated` is the share of its pixels that shots
    // drawn over it may hide.
    std::optional<PLACE> enemy(const IMAGE& screen, double tolerated = 0.0) const;

    // The x of every right-flying shot drawn whole in row y, left to right.
    std::vector<int> shots(const IMAGE& screen, int y) const;

    // How many near-white pixels, not the background's, stand where the score line goes.
    int score_line_pixels(const IMAGE& screen) const;

    // Whether every row from `top` down is the background as it is.
    bool background_from(const IMAGE& screen, int top) const;

private:
    IMAGE backdrop;
    std::vector<IMAGE> walking_right;
    std::vector<IMAGE> walking_left;
    std::vector<IMAGE> jumping_right;
    std::vector<IMAGE> jumping_left;
    IMAGE creature;
    IMAGE shot;
};

// What the window shows at the start.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/game_session.h"

namespace {
constexpr int enemy_width = 225;
constexpr int enemy_height = 150;
constexpr int hero_width = 120;
constexpr int hero_height = 94;
constexpr int score_line_minimum = 30;  // pixels: a line of text, not a stray dot
constexpr double enemy_wave_height = 40.0;
constexpr double enemy_wavelength = 50.0;  // x is divided by it before the sine
constexpr int enemy_moves_of_start = 20;   // "at the start": well inside the first pass

bool inside(AREA area, int x, int y) {
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

// The pixels that are not the background's lie within the areas where something is drawn.
int foreign_pixels(const IMAGE& screen, const IMAGE& background, const std::vector<AREA>& drawn) {
    int count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            bool covered = false;
            for (const AREA& area : drawn) {
                covered = covered || inside(area, x, y);
            }
            count += !covered && screen.at(x, y) != background.at(x, y);
        }
    }
    return count;
}

// The enemy's height on its flight path: the start point, or the sine curve.
bool on_flight_path(PLACE enemy) {
    if (enemy.x == STAGE::enemy_start.x && enemy.y == STAGE::enemy_start.y) {
        return true;
    }
    const double curve =
        STAGE::enemy_start.y + enemy_wave_height * std::sin(enemy.x / enemy_wavelength);
    return std::abs(enemy.y - curve) <= 1.0;
}
}  // namespace

TEST(Screen, ShowsTheBackgroundHeroEnemyAndAWhiteScoreLine) {
    GAME_SESSION session;
    const ARTWORK& art = session.art();
    const IMAGE& screen = session.first_screen();

    EXPECT_TRUE(art.hero_standing(screen, STAGE::hero_start.x, FACING::RIGHT));
    const std::optional<PLACE> enemy = art.enemy(screen);
    ASSERT_TRUE(enemy.has_value());
    EXPECT_GE(enemy->x, STAGE::enemy_start.x - enemy_moves_of_start * STAGE::enemy_step);
    EXPECT_TRUE(on_flight_path(*enemy)) << enemy->x << ", " << enemy->y;
    EXPECT_GE(art.score_line_pixels(screen), score_line_minimum);
    const std::vector<AREA> drawn{
        AREA{STAGE::hero_start.x, STAGE::hero_start.y, hero_width, hero_height},
        AREA{enemy->x, enemy->y, enemy_width, enemy_height}, STAGE::score_line};
    EXPECT_EQ(foreign_pixels(screen, art.background(), drawn), 0);
}

// Shots fired with real keys: on screen in front of the hero, and scoring on the enemy.
#include <gtest/gtest.h>

#include "e2e/game_session.h"

namespace {
constexpr int points_per_hit = 5;
}

TEST(Shots, FlyFromTheHeroAndScoreWhenTheyHitTheEnemy) {
    GAME_SESSION session;
    const GAME_WINDOW& window = session.window();
    const ARTWORK& art = session.art();
    const PLACE first_shot{STAGE::hero_start.x + STAGE::shot_offset.x,
                           STAGE::hero_start.y + STAGE::shot_offset.y};

    window.press("space");
    const auto flying = window.wait_for_screen(
        [&](const IMAGE& screen) { return art.shots(screen, first_shot.y).size() >= 2; },
        "shots_flying");
    const auto scored = window.wait_for_screen(
        [&](const IMAGE& screen) {
            return !screen.same_in(session.first_screen(), STAGE::score_line);
        },
        "score_changed");
    window.release("space");
    const ENDING ending = session.quit_with_escape();

    ASSERT_TRUE(flying.has_value()) << "no shots in front of the hero";
    for (int x : art.shots(*flying, first_shot.y)) {
        // Fired at one place and moved a whole step each frame.
        EXPECT_GE(x, first_shot.x);
        EXPECT_EQ((x - first_shot.x) % STAGE::shot_speed, 0) << x;
    }
    EXPECT_TRUE(scored.has_value()) << "the score line never changed";
    EXPECT_EQ(ending.exit_status, 0) << ending;
    const auto report = session.score_server().receive();
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->size(), 4u);
    const int32_t score = score_from(*report);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % points_per_hit, 0) << score;
}

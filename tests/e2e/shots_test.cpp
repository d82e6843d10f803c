// Shots fired with real keys: on screen in front of the hero, and scoring on the enemy.
#include <gtest/gtest.h>

#include "e2e/expectations.h"
#include "e2e/game_session.h"

TEST(Shots, FlyFromTheHeroAndScoreWhenTheyHitTheEnemy) {
    GAME_SESSION session;
    const GAME_WINDOW& window = session.window();
    const ARTWORK& art = session.art();
    // Where the first shot shows up when fired from the hero's start, since the hero never moves
    // in this test.
    const PLACE first_shot{STAGE::hero_start.x + STAGE::shot_offset.x,
                           STAGE::hero_start.y + STAGE::shot_offset.y};

    window.press("space");
    const auto flying = window.wait_for_screen(
        [&](const IMAGE& screen) { return art.shots(screen, first_shot.y).size() >= 2; },
        "shots_flying");
    // Space stays held through this wait, so shots keep coming until one reaches the enemy and the
    // score line differs from the first screen.
    const auto scored = window.wait_for_screen(
        [&](const IMAGE& screen) {
            return !screen.same_in(session.first_screen(), STAGE::score_line);
        },
        "score_changed");
    window.release("space");
    const ENDING ending = session.quit_with_escape();

    // Results are checked only after quitting, so a failed wait still ends the game first.
    ASSERT_TRUE(flying.has_value()) << "no shots in front of the hero";
    expect_shots_from(art.shots(*flying, first_shot.y), first_shot.x);
    EXPECT_TRUE(scored.has_value()) << "the score line never changed";
    EXPECT_EQ(ending.exit_status, 0) << ending;
    expect_hits_reported(session);
}

// A whole game played with real keys: jump in place, walk to both walls, jump, turn in the
// air, fire while the enemy passes, quit, and the score reaches the score server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/game_session.h"

namespace {
constexpr int hero_step = 6;
constexpr double shots_over_enemy = 0.05;  // of its pixels that shots in flight may cover
constexpr int points_per_hit = 5;
// Long enough for the enemy to pass the hero, however slowly the game runs, and fly on.
constexpr DURATION volleys_patience = 3 * patience;

// Every place the hero can stand: the start plus whole steps, between the walls.
std::vector<int> hero_places() {
    std::vector<int> places;
    for (int x = STAGE::hero_start.x; x <= STAGE::right_wall_stop; x += hero_step) {
        places.push_back(x);
    }
    return places;
}

std::optional<int> standing_place(const ARTWORK& art, const IMAGE& screen, FACING facing) {
    for (int x : hero_places()) {
        if (art.hero_standing(screen, x, facing)) {
            return x;
        }
    }
    return std::nullopt;
}

bool jumping_anywhere(const ARTWORK& art, const IMAGE& screen, FACING facing, int beyond) {
    for (int x : hero_places()) {
        const std::optional<int> y =
            x > beyond ? art.hero_jump_height(screen, x, facing) : std::nullopt;
        if (y && *y < STAGE::hero_start.y) {
            return true;
        }
    }
    return false;
}

// Shots fired from one place and moved a whole step each frame.
void expect_shots_from(const std::vector<int>& shot_xs, int first_x) {
    for (int x : shot_xs) {
        EXPECT_GE(x, first_x);
        EXPECT_EQ((x - first_x) % STAGE::shot_speed, 0) << x;
    }
}

// The score server received one score of some hits: 4 bytes, a positive multiple of 5.
void expect_hits_reported(const GAME_SESSION& session) {
    const auto report = session.score_server().receive();
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->size(), 4u);
    const int32_t score = score_from(*report);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % points_per_hit, 0) << score;
}

std::runtime_error never_seen(const std::string& moment) {
    return std::runtime_error("never seen: " + moment + " (last screenshot in " +
                              screenshot_folder() + ")");
}

class PlayThrough : public ::testing::Test {
protected:
    // Waits for a screen that satisfies `condition` and fails the test when none comes.
    IMAGE see(const std::function<bool(const IMAGE&)>& condition, const std::string& moment) {
        std::optional<IMAGE> screen = session.window().wait_for_screen(condition, moment);
        if (!screen) {
            throw never_seen(moment);
        }
        return *screen;
    }

    // Holds Space until a screen satisfies `condition`. A volley stops for good when its newest
    // shot is gone before it got far, as when it hits the enemy close to the hero: no shot is
    // left in flight. Where the enemy is when Space goes down depends on how fast the game ran
    // so far, so the test then does what a player would: lets go and presses Space again.
    IMAGE fire_until(const std::function<bool(const IMAGE&)>& condition, int shot_y,
                     const std::string& moment) {
        const auto deadline = std::chrono::steady_clock::now() + volleys_patience;
        while (std::chrono::steady_clock::now() < deadline) {
            const IMAGE before = window.screenshot();
            window.press("space");
            bool fired = false;
            bool stopped = false;
            const std::optional<IMAGE> screen = window.wait_for_screen(
                [&](const IMAGE& s) {
                    const bool in_flight = !art.shots(s, shot_y).empty();
                    // A shot that hits at once may never be seen: the score tells of it.
                    fired = fired || in_flight || !s.same_in(before, STAGE::score_line);
                    stopped = fired && !in_flight;
                    return stopped || condition(s);
                },
                moment);
            if (!screen) {
                throw never_seen(moment);
            }
            if (!stopped) {
                return *screen;
            }
            window.release("space");
        }
        throw never_seen(moment);
    }

    GAME_SESSION session;
    const GAME_WINDOW& window = session.window();
    const ARTWORK& art = session.art();
};
}  // namespace

TEST_F(PlayThrough, WalkJumpFireAndQuitReportsTheHits) {
    const IMAGE& start = session.first_screen();
    EXPECT_TRUE(art.hero_standing(start, STAGE::hero_start.x, FACING::RIGHT));
    EXPECT_TRUE(art.enemy(start).has_value());
    EXPECT_GT(art.score_line_pixels(start), 0);

    // A jump with no arrow held rises and lands where it left.
    window.press("Up");
    see(
        [&](const IMAGE& s) {
            const std::optional<int> y =
                art.hero_jump_height(s, STAGE::hero_start.x, FACING::RIGHT);
            return y && *y < STAGE::hero_start.y;
        },
        "jumping_in_place");
    window.release("Up");
    see([&](const IMAGE& s) { return art.hero_standing(s, STAGE::hero_start.x, FACING::RIGHT); },
        "landed_in_place");

    window.press("Right");
    see([&](const IMAGE& s) { return art.hero_walking(s, STAGE::right_wall_stop, FACING::RIGHT); },
        "walked_to_the_right_wall");
    window.release("Right");
    const IMAGE at_right_wall = see(
        [&](const IMAGE& s) { return art.hero_standing(s, STAGE::right_wall_stop, FACING::RIGHT); },
        "standing_at_the_right_wall");
    EXPECT_FALSE(art.hero_standing(at_right_wall, STAGE::hero_start.x, FACING::RIGHT))
        << "the hero is left drawn at its start";

    window.press("Left");
    see([&](const IMAGE& s) { return art.hero_walking(s, STAGE::left_wall_stop, FACING::LEFT); },
        "walked_to_the_left_wall");
    window.release("Left");
    see([&](const IMAGE& s) { return art.hero_standing(s, STAGE::left_wall_stop, FACING::LEFT); },
        "standing_at_the_left_wall");

    // Jumps follow each other while Up is held, and a held arrow steps only between two of
    // them: the hero turns and creeps right instead of running to the wall.
    window.press("Up");
    see([&](const IMAGE& s) { return jumping_anywhere(art, s, FACING::LEFT, 0); },
        "jumping_facing_left");
    window.press("Right");
    see(
        [&](const IMAGE& s) {
            return jumping_anywhere(art, s, FACING::RIGHT, STAGE::left_wall_stop);
        },
        "jumping_facing_right");
    window.release("Right");
    window.release("Up");
    const IMAGE landed =
        see([&](const IMAGE& s) { return standing_place(art, s, FACING::RIGHT).has_value(); },
            "landed_facing_right");
    const int hero_x = *standing_place(art, landed, FACING::RIGHT);
    EXPECT_GT(hero_x, STAGE::left_wall_stop);
    EXPECT_LT(hero_x, STAGE::right_wall_stop);

    const PLACE first_shot{hero_x + STAGE::shot_offset.x,
                           STAGE::hero_start.y + STAGE::shot_offset.y};
    const IMAGE firing = fire_until(
        [&](const IMAGE& s) {
            return art.shots(s, first_shot.y).size() >= 2 &&
                   art.enemy(s, shots_over_enemy).has_value();
        },
        first_shot.y, "firing_with_the_enemy_in_sight");
    expect_shots_from(art.shots(firing, first_shot.y), first_shot.x);
    see([&](const IMAGE& s) { return !s.same_in(landed, STAGE::score_line); }, "hit_scored");
    window.release("space");

    const ENDING ending = session.quit_with_escape();
    EXPECT_EQ(ending.exit_status, 0) << ending;
    expect_hits_reported(session);
}

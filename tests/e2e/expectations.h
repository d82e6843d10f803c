#pragma once
// Checks that more than one end-to-end test makes of what it saw and what the server received.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "e2e/game_session.h"

constexpr int points_per_hit = 5;

// Shots fired from one place and moved a whole step each frame.
inline void expect_shots_from(const std::vector<int>& shot_xs, int first_x) {
    for (int x : shot_xs) {
        EXPECT_GE(x, first_x);
        EXPECT_EQ((x - first_x) % STAGE::shot_speed, 0) << x;
    }
}

// The score server received one score of some hits: 4 bytes, a positive multiple of 5.
inline void expect_hits_reported(const GAME_SESSION& session) {
    const auto report = session.score_server().receive();
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->size(), 4u);
    const int32_t score = score_from(*report);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % points_per_hit, 0) << score;
}

// The enemy: its start, its sine flight counted in frames, the passes that each respawn starts
// anew, and the image it holds.
#include "sprites/enemy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "media/headless.h"
#include "support/failure.h"

namespace {
using fixture::PIN;

// Calls 1 to 7 hold x at 600, and each later block of 7 steps it by 10. Call 582 starts block 83,
// so (582 - 1) / 7 = 83 gives 600 - 830 = -230.
constexpr int pass_frames = 582;

// One frame of a pass, recorded so that whole passes can be compared.
struct STATE {
    float x;
    float y;
    int32_t count;
    bool operator==(const STATE& other) const {
        // Bit for bit: two passes must be the same numbers, not merely close ones.
        return x == other.x && y == other.y && count == other.count;
    }
};

class Enemy : public fixture::HEADLESS {
protected:
    void SetUp() override {
        HEADLESS::SetUp();
        write_image(7);
    }
    // Larger than the enemy's frame, with magenta spots; the tag tells one load from another.
    static void write_image(uint8_t tag) {
        // This image is 240 x 160, against the enemy's 225 x 150 frame. Pixel (1, 0) has x + y =
        // 1, so it is never magenta, and its blue carries the tag.
        fixture::write_bmp("enemy1.bmp", 240, 160, [tag](int x, int y) {
            return (x + y) % 5 == 0 ? fixture::magenta : fixture::column_colour(x, tag);
        });
    }
};
}  // namespace

TEST_F(Enemy, MakeStandsAtTheStartPointWithAKeyedFrame) {
    ENEMY enemy;
    enemy.make();
    EXPECT_EQ(enemy.x, 600.0f);
    EXPECT_EQ(enemy.y, 230.0f);
    EXPECT_EQ(enemy.count, 0);
    EXPECT_EQ(enemy.x_rect, 0);
    EXPECT_EQ(enemy.y_rect, 0);
    EXPECT_EQ(enemy.w_rect, 225);
    EXPECT_EQ(enemy.h_rect, 150);
    EXPECT_EQ(enemy.w, 0.0f);
    EXPECT_EQ(enemy.h, 0.0f);
    ASSERT_NE(enemy.ptr, nullptr);
    EXPECT_NE(enemy.ptr->flags & SDL_SRCCOLORKEY, 0u);
}

// x first drops at call 8, when (call - 1) / 7 reaches 1. y holds between steps, as the paired
// rows 8 and 14, and 575 and 581, show.
TEST_F(Enemy, FliesTenPixelsEverySeventhFrameAlongTheSine) {
    const struct {
        int call;
        float x;
        double y;  // to three decimals
    } moves[] = {{7, 600, 230.000},    {8, 590, 202.259},   {14, 590, 202.259},
                 {15, 580, 197.087},   {22, 570, 193.227},  {29, 560, 190.833},
                 {36, 550, 190.000},   {43, 540, 190.763},  {575, -220, 268.064},
                 {581, -220, 268.064}, {582, -230, 269.748}};
    ENEMY enemy;
    enemy.make();
    std::size_t next = 0;
    for (int call = 1; call <= pass_frames; ++call) {
        enemy.mouvement_mouche();
        // count runs 1 to 7 and wraps: call 8 gives (8 - 1) % 7 + 1 = 1.
        ASSERT_EQ(enemy.count, (call - 1) % 7 + 1) << "call " << call;
        ASSERT_EQ(enemy.x, 600.0f - 10.0f * static_cast<float>((call - 1) / 7)) << "call " << call;
        if (call < 8) {
            ASSERT_EQ(enemy.y, 230.0f) << "call " << call;
        }
        if (next < std::size(moves) && moves[next].call == call) {
            EXPECT_EQ(enemy.x, moves[next].x) << "call " << call;
            EXPECT_NEAR(enemy.y, moves[next].y, 0.0005) << "call " << call;
            ++next;
        }
    }
    // Every row of the table must have been reached.
    EXPECT_EQ(next, std::size(moves));
}

TEST_F(Enemy, EachRespawnStartsAPassThatRepeatsTheFirstBitForBit) {
    ENEMY enemy;
    enemy.make();
    std::vector<std::vector<STATE>> passes(3);
    for (auto& pass : passes) {
        // The pin is taken before the pass, so the check after make counts only the respawn's
        // release.
        PIN image(enemy.ptr);
        SDL_Surface* before = enemy.ptr;
        for (int call = 1; call <= pass_frames; ++call) {
            enemy.mouvement_mouche();
            pass.push_back({enemy.x, enemy.y, enemy.count});
        }
        enemy.make();  // the scene's respawn, on the live enemy
        EXPECT_EQ(image.released(), 1) << "the respawn releases the image it replaces, once";
        EXPECT_NE(enemy.ptr, before);
        EXPECT_EQ((STATE{enemy.x, enemy.y, enemy.count}), (STATE{600.0f, 230.0f, 0}));
    }
    // Exact equality means nothing carries over from one pass into the next.
    EXPECT_TRUE(passes[1] == passes[0]);
    EXPECT_TRUE(passes[2] == passes[0]);
}

TEST_F(Enemy, EachRespawnLoadsTheImageAnewFromItsFile) {
    ENEMY enemy;
    enemy.make();
    // Rewriting the file with tag 9 before make shows that make reads the file again rather than
    // reusing the surface it had.
    write_image(9);
    enemy.make();
    EXPECT_EQ(fixture::pixel(enemy.ptr, 1, 0).b, 9);

    std::remove("enemy1.bmp");
    // The sentinel makes a call that throws nothing show up in the failure message.
    std::string message = "(no failure)";
    try {
        enemy.make();
    } catch (const FAILURE& failure) {
        message = failure.what();
    }
    EXPECT_NE(message.find("\"enemy1.bmp\""), std::string::npos) << message;
}

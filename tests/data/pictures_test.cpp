// The pictures of data/, loaded as the game loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/picture.h"

namespace {
// The four hero sheets share a 120-pixel frame width; a walking sheet holds 16 frames of 94 rows
// and a jumping sheet 19 of 130, which makes them 1920 and 2280 pixels wide.
constexpr int frame_width = 120;
constexpr int walk_height = 94;
constexpr int jump_height = 130;
constexpr int walk_frames = 16;
constexpr int jump_frames = 19;

// One picture, with the smallest size the game reads from it and whether its magenta is used as a
// transparency key.
struct PICTURE_FILE {
    const char* name;
    int min_width;
    int min_height;
    bool keyed;
};

// keyed is false only for the background, which must hold no magenta at all.
constexpr PICTURE_FILE pictures[] = {
    {"background.bmp", 840, 640, false},       {"enemy1.bmp", 225, 150, true},
    {"projectile1.bmp", 26, 20, true},         {"projectile2.bmp", 26, 20, true},
    {"korvikanimation.bmp", 1920, 94, true},   {"korvikanimation2.bmp", 1920, 94, true},
    {"korviksaute.bmp", 2280, 130, true},      {"korviksaute2.bmp", 2280, 130, true},
};

class EVERY_PICTURE : public testing::TestWithParam<PICTURE_FILE> {};

// Uses the Rec. 601 weights per thousand for red, green and blue; pure white gives (299 + 587 +
// 114) * 255 / 1000 = 255.
int luminance(std::uint32_t rgb) {
    return static_cast<int>((299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000);
}

// Green must be strictly larger than both other channels, so a grey with equal channels does not
// count.
bool greenish(std::uint32_t rgb) {
    const auto r = (rgb >> 16) & 0xFF;
    const auto g = (rgb >> 8) & 0xFF;
    const auto b = rgb & 0xFF;
    return g > r && g > b;
}

// Pixels that differ between two frames of a sheet.
int frame_difference(const PICTURE& sheet, int a, int b) {
    int count = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < frame_width; ++x) {
            // Frames a and b are compared column by column, starting at x = a * 120 and x = b *
            // 120, over the sheet's full height.
            count += sheet.at(a * frame_width + x, y) != sheet.at(b * frame_width + x, y) ? 1 : 0;
        }
    }
    return count;
}

int lowest_visible_row(const PICTURE& sheet, int frame) {
    // Scans from the bottom row upward and returns the first row holding a non-magenta pixel of
    // this frame, or -1 when the frame is blank.
    for (int y = sheet.height() - 1; y >= 0; --y) {
        if (sheet.visible_in(frame * frame_width, y, frame_width, 1) > 0) {
            return y;
        }
    }
    return -1;
}
}  // namespace

// The format checks match how PICTURE::at reads pixels: 32 bits each, red in the third byte, no
// alpha. The size must be at least the table's minimum.
TEST_P(EVERY_PICTURE, LoadsInTheScreensFormatAtLeastAsLargeAsTheGameReads) {
    const PICTURE picture(GetParam().name);
    ASSERT_TRUE(picture.loaded()) << SDL_GetError();
    const SDL_PixelFormat& f = picture.format();
    EXPECT_EQ(f.BitsPerPixel, 32);
    EXPECT_EQ(f.BytesPerPixel, 4);
    EXPECT_EQ(f.Rmask, 0x00FF0000u);
    EXPECT_EQ(f.Gmask, 0x0000FF00u);
    EXPECT_EQ(f.Bmask, 0x000000FFu);
    EXPECT_EQ(f.Amask, 0u);
    EXPECT_GE(picture.width(), GetParam().min_width);
    EXPECT_GE(picture.height(), GetParam().min_height);
}

TEST_P(EVERY_PICTURE, UsesMagentaExactlyWhenTheGameKeysIt) {
    const PICTURE picture(GetParam().name);
    ASSERT_TRUE(picture.loaded());
    // visible counts pixels other than exact 0xFF00FF; a keyed picture must hold some of each
    // kind, and a plain one must hold no key colour.
    const int all = picture.width() * picture.height();
    const int visible = picture.visible_in(0, 0, picture.width(), picture.height());
    if (GetParam().keyed) {
        EXPECT_GT(visible, 0);
        EXPECT_LT(visible, all);
    } else {
        EXPECT_EQ(visible, all);
    }
}

INSTANTIATE_TEST_SUITE_P(DATA, EVERY_PICTURE, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<PICTURE_FILE>& file) {
                             // Test names may not contain a dot, so the extension is cut off:
                             // background.bmp becomes background.
                             std::string name = file.param.name;
                             name.erase(name.find('.'));
                             return name;
                         });

TEST(HERO_SHEETS, HaveTheirFramesSideBySide) {
    // The right-facing sheets must be the exact frame grid, 16 * 120 by 94 and 19 * 120 by 130, so
    // that a frame index times 120 lands on a frame's left edge.
    EXPECT_EQ(PICTURE("korvikanimation.bmp").width(), walk_frames * frame_width);
    EXPECT_EQ(PICTURE("korvikanimation.bmp").height(), walk_height);
    EXPECT_EQ(PICTURE("korviksaute.bmp").width(), jump_frames * frame_width);
    EXPECT_EQ(PICTURE("korviksaute.bmp").height(), jump_height);
}

TEST(HERO_SHEETS, EveryFrameShowsTheHeroWithRoomAroundHim) {
    for (const char* name : {"korvikanimation.bmp", "korvikanimation2.bmp", "korviksaute.bmp", "korviksaute2.bmp"}) {
        const PICTURE sheet(name);
        ASSERT_TRUE(sheet.loaded()) << name;
        // The frame count comes from the sheet's own width, so a partial last frame is skipped.
        for (int f = 0; f < sheet.width() / frame_width; ++f) {
            const int visible = sheet.visible_in(f * frame_width, 0, frame_width, sheet.height());
            // More than 500 visible pixels means the frame is not blank; fewer than half the
            // frame, 120 * 94 / 2 = 5640 for a walking frame, leaves transparent room around the
            // figure.
            EXPECT_GT(visible, 500) << name << " frame " << f;
            EXPECT_LT(visible, frame_width * sheet.height() / 2) << name << " frame " << f;
        }
    }
}

TEST(HERO_SHEETS, LeftWalkingSheetIsTheRightOneMirroredWhole) {
    const PICTURE right("korvikanimation.bmp");
    const PICTURE left("korvikanimation2.bmp");
    ASSERT_TRUE(right.loaded() && left.loaded());
    ASSERT_EQ(left.width(), right.width());
    // The whole sheet is reversed, so left frame f is right frame 15 - f flipped: x = 0 pairs with
    // x = 1919.
    for (int y = 0; y < right.height(); ++y) {
        for (int x = 0; x < right.width(); ++x) {
            ASSERT_EQ(left.at(x, y), right.at(right.width() - 1 - x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST(HERO_SHEETS, LeftJumpingSheetMirrorsEachFrameInPlace) {
    const PICTURE right("korviksaute.bmp");
    const PICTURE left("korviksaute2.bmp");
    ASSERT_TRUE(right.loaded() && left.loaded());
    for (int f = 0; f < jump_frames; ++f) {
        for (int y = 0; y < jump_height; ++y) {
            for (int x = 0; x < frame_width; ++x) {
                // Here each frame is flipped within its own 120 columns, so frame f keeps its
                // index in both directions, and column x pairs with column 119 - x.
                ASSERT_EQ(left.at(f * frame_width + x, y), right.at(f * frame_width + frame_width - 1 - x, y))
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

TEST(HERO_SHEETS, WalkingFramesStandOnTheirBottomRow) {
    const PICTURE sheet("korvikanimation.bmp");
    ASSERT_TRUE(sheet.loaded());
    for (int f = 0; f < walk_frames; ++f) {
        // Each walking frame must reach row 93, the last row, so the figure stands at the same
        // height in all 16 frames.
        EXPECT_EQ(lowest_visible_row(sheet, f), walk_height - 1) << "frame " << f;
    }
}

TEST(HERO_SHEETS, JumpLandsOnTheGround) {
    // The jump's last step draws frame 1 at the walking height, and it stays on screen while
    // the hero is held against a wall: his feet must be where the walking frames put them.
    const PICTURE sheet("korviksaute.bmp");
    ASSERT_TRUE(sheet.loaded());
    // Row 93 is the walking sheet's last row, not the 130-row jumping sheet's row 129.
    EXPECT_EQ(lowest_visible_row(sheet, 1), walk_height - 1);
}

TEST(HERO_SHEETS, WalkCycleRunsOnFromItsLastFrameIntoItsFirst) {
    // Walking right shows frames 1 to 15, then 4 to 15 over and over.
    const PICTURE sheet("korvikanimation.bmp");
    ASSERT_TRUE(sheet.loaded());
    int largest_step = 0;
    int smallest_step = frame_width * walk_height;
    // The steps from 4 to 5 up to 14 to 15 form the loop; the wrap from 15 back to 4 must change
    // no more pixels than the largest of them.
    for (int f = 4; f < 15; ++f) {
        largest_step = std::max(largest_step, frame_difference(sheet, f, f + 1));
        smallest_step = std::min(smallest_step, frame_difference(sheet, f, f + 1));
    }
    // More than 200 changed pixels per step means no two consecutive frames are near copies.
    EXPECT_GT(smallest_step, 200) << "the limbs should move from one frame to the next";
    EXPECT_LE(frame_difference(sheet, 15, 4), largest_step);
}

TEST(ENEMY, BodyFillsTheBoxThatShotsHit) {
    const PICTURE enemy("enemy1.bmp");
    ASSERT_TRUE(enemy.loaded());
    // mr_collision shrinks a 225 by 150 enemy frame to this box: 25 in from the left and 10 down,
    // 225 - 25 - 15 = 185 wide and 150 - 10 - 20 = 120 high.
    constexpr int left = 25, top = 10, w = 185, h = 120;
    // More than half of the box's 22200 pixels must be body.
    EXPECT_GT(enemy.visible_in(left, top, w, h), w * h / 2);
    // Little of it lies outside the box, where a hit would not count.
    const int outside = enemy.visible_in(0, 0, 225, 150) - enemy.visible_in(left, top, w, h);
    // What lies outside the box must stay under one eighth of it, 2775 pixels.
    EXPECT_LT(outside, w * h / 8);
}

TEST(SHOTS, PointRightAndLeftAsTheyFly) {
    const PICTURE right("projectile1.bmp");
    const PICTURE left("projectile2.bmp");
    ASSERT_TRUE(right.loaded() && left.loaded());
    ASSERT_EQ(left.width(), right.width());
    for (int y = 0; y < right.height(); ++y) {
        for (int x = 0; x < right.width(); ++x) {
            // projectile2 must be projectile1 reversed left to right, pixel for pixel.
            ASSERT_EQ(left.at(x, y), right.at(right.width() - 1 - x, y));
        }
    }
    // The head, wider than the shaft, leads.
    const int half = right.width() / 2;
    // For a 26-pixel shot, half is 13: columns 13 to 25 must hold more visible pixels than columns
    // 0 to 12.
    EXPECT_GT(right.visible_in(half, 0, half, right.height()), right.visible_in(0, 0, half, right.height()));
}

TEST(BACKGROUND, KeepsTheScoreCornerDarkUnderWhiteText) {
    // "Score : " and a score of a few digits at 26 points, drawn at the top-left corner.
    const PICTURE background("background.bmp");
    ASSERT_TRUE(background.loaded());
    int brightest = 0;
    // Scans a corner 260 pixels wide and 40 high; a luminance below 60 out of 255 keeps it dark
    // behind the white text.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 260; ++x) {
            brightest = std::max(brightest, luminance(background.at(x, y)));
        }
    }
    EXPECT_LT(brightest, 60);
}

TEST(BACKGROUND, GroundSurfaceIsWhereTheHerosFeetStand) {
    // The hero's 94-pixel walking frame is drawn at y 342: his soles are on row 435.
    const PICTURE background("background.bmp");
    ASSERT_TRUE(background.loaded());
    const auto green_in_row = [&](int y) {
        int count = 0;
        for (int x = 0; x < background.width(); ++x) {
            count += greenish(background.at(x, y)) ? 1 : 0;
        }
        return count;
    };
    // The soles sit at row 342 + 94 - 1 = 435. Row 436, just under them, must be over 90 percent
    // green across the width; row 430, six rows higher, must be under a quarter green.
    EXPECT_GT(green_in_row(436), background.width() * 9 / 10);
    EXPECT_LT(green_in_row(430), background.width() / 4);
}

// The hero: its start pose and sheets, the two walking cycles, the standing pose, the jump,
// its invariant, its release, and a missing sheet.
#include "sprites/korvik.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "media/headless.h"
#include "sprites/hero_sheets.h"
#include "support/failure.h"

namespace {
using fixture::PIN;
using hero_sheets::tag_of;

// True when the surface has its colour key set.
bool keyed(SDL_Surface* surface) { return (surface->flags & SDL_SRCCOLORKEY) != 0; }

class Korvik : public fixture::HEADLESS {
protected:
    void SetUp() override {
        HEADLESS::SetUp();
        // All four sheets are written before each test, so make can load them.
        hero_sheets::write_all();
    }

    // A made hero, standing in the given facing.
    std::unique_ptr<KORVIK> standing(bool facing_right) {
        auto hero = std::make_unique<KORVIK>();
        hero->make();
        hero->l_direction_droite = facing_right;
        hero->korvik_stop();
        return hero;
    }
};

// Steps are one 120-pixel frame each. The right walk climbs from 120 to 1800 (15 frames), then
// wraps to 480, not 0, and loops 480 to 1800 (12 frames). The last two entries show the loop start
// again.
const std::vector<int32_t> right_walk_from_standing = {
    120, 240, 360, 480, 600, 720,  840,  960,  1080, 1200, 1320, 1440, 1560, 1680, 1800,  // way in
    480, 600, 720, 840, 960, 1080, 1200, 1320, 1440, 1560, 1680, 1800,                    // loop
    480, 600};
// The left walk descends from 1680 to 0 (15 frames), then wraps to 1440 and loops 1440 to 0 (13
// frames).
const std::vector<int32_t> left_walk_from_standing = {
    1680, 1560, 1440, 1320, 1200, 1080, 960, 840, 720, 600, 480, 360, 240, 120, 0,  // way in
    1440, 1320, 1200, 1080, 960,  840,  720, 600, 480, 360, 240, 120, 0,            // loop
    1440, 1320};
}  // namespace

TEST_F(Korvik, MakeLoadsTheFourSheetsAndStandsAtTheStart) {
    KORVIK hero;
    hero.make();
    EXPECT_EQ(tag_of(hero.l_ptr_droite.get()), hero_sheets::right_walk.tag);
    EXPECT_EQ(tag_of(hero.l_ptr_gauche.get()), hero_sheets::left_walk.tag);
    EXPECT_EQ(tag_of(hero.l_ptr_haut_droite.get()), hero_sheets::right_jump.tag);
    EXPECT_EQ(tag_of(hero.l_ptr_haut_gauche.get()), hero_sheets::left_jump.tag);
    EXPECT_EQ(hero.l_chemin_droite, "korvikanimation.bmp");
    EXPECT_EQ(hero.l_chemin_gauche, "korvikanimation2.bmp");
    EXPECT_EQ(hero.l_chemin_haut_droite, "korviksaute.bmp");
    EXPECT_EQ(hero.l_chemin_haut_gauche, "korviksaute2.bmp");
    // Each name starts out equal to its _c copy; the changed-name test below relies on a later
    // mismatch.
    EXPECT_EQ(hero.l_chemin_droite_c, hero.l_chemin_droite);
    EXPECT_EQ(hero.l_chemin_gauche_c, hero.l_chemin_gauche);
    EXPECT_EQ(hero.l_chemin_haut_droite_c, hero.l_chemin_haut_droite);
    EXPECT_EQ(hero.l_chemin_haut_gauche_c, hero.l_chemin_haut_gauche);

    EXPECT_EQ(hero.ptr, hero.l_ptr_droite.get());
    EXPECT_EQ(hero.x_rect, 0);
    EXPECT_EQ(hero.y_rect, 0);
    EXPECT_EQ(hero.w_rect, 120);
    EXPECT_EQ(hero.h_rect, 94);
    EXPECT_EQ(hero.x, 50.0f);
    EXPECT_EQ(hero.y, 342.0f);
    EXPECT_TRUE(hero.l_direction_droite);
    EXPECT_EQ(hero.w, 0.0f);
    EXPECT_EQ(hero.h, 0.0f);
    // Only the sheet shown right after make is keyed; the other three become keyed when a pose
    // first shows them.
    EXPECT_TRUE(keyed(hero.l_ptr_droite.get())) << "the sheet shown is keyed";
    EXPECT_FALSE(keyed(hero.l_ptr_gauche.get())) << "the others wait for their pose";
    EXPECT_FALSE(keyed(hero.l_ptr_haut_droite.get()));
    EXPECT_FALSE(keyed(hero.l_ptr_haut_gauche.get()));
}

TEST_F(Korvik, AMissingSheetFailsNamingTheFirstOneMissingInLoadOrder) {
    // Sheets from the i-th on are missing: the failure names the i-th, so the ones before it
    // were loaded first.
    for (int missing_from = 3; missing_from >= 0; --missing_from) {
        hero_sheets::write_all();
        for (int i = missing_from; i < 4; ++i) {
            std::remove(hero_sheets::sheets[i].file);
        }
        std::string message = "(no failure)";
        try {
            KORVIK hero;
            hero.make();
        } catch (const FAILURE& failure) {
            message = failure.what();
        }
        for (int i = 0; i < 4; ++i) {
            const std::string quoted = std::string("\"") + hero_sheets::sheets[i].file + "\"";
            EXPECT_EQ(message.find(quoted) != std::string::npos, i == missing_from)
                << "missing from " << missing_from << ": " << message;
        }
    }
}

TEST_F(Korvik, WalkingCyclesFromTheStandingFrameLoopDifferentlyEachWay) {
    const struct {
        bool right;
        const std::vector<int32_t>& frames;
    } walks[] = {{true, right_walk_from_standing}, {false, left_walk_from_standing}};
    for (const auto& walk : walks) {
        auto hero = standing(walk.right);
        // A standing hero faces right on frame 0 and left on frame 1800.
        ASSERT_EQ(hero->x_rect, walk.right ? 0 : 1800);
        SDL_Surface* sheet = walk.right ? hero->l_ptr_droite.get() : hero->l_ptr_gauche.get();
        float x = hero->x;
        for (std::size_t step = 0; step < walk.frames.size(); ++step) {
            if (walk.right) {
                hero->korvik_droite();
            } else {
                hero->korvik_gauche();
            }
            // Each step moves x by 6 in the walking direction, while y stays at 342 and the sheet
            // stays the walking one.
            x += walk.right ? 6.0f : -6.0f;
            ASSERT_EQ(hero->x_rect, walk.frames[step])
                << (walk.right ? "right" : "left") << ", step " << step + 1;
            ASSERT_EQ(hero->x, x);
            ASSERT_EQ(hero->y, 342.0f);
            ASSERT_EQ(hero->ptr, sheet);
            ASSERT_EQ(hero->h_rect, 94);
            ASSERT_EQ(hero->l_direction_droite, walk.right);
        }
        EXPECT_TRUE(keyed(sheet));
    }
}

TEST_F(Korvik, AWalkingStepContinuesFromTheCurrentFrameOnEitherSheet) {
    const struct {
        const char* label;
        bool start_facing_right;
        int32_t start_frame;
        std::vector<char> steps;  // 'r' korvik_droite, 'l' korvik_gauche
        int32_t frame;
        bool ends_on_right_sheet;
    } cases[] = {
        {"right from the last frame", true, 1800, {'r'}, 480, true},
        {"right from 1680", true, 1680, {'r'}, 1800, true},
        {"left from the first frame", false, 0, {'l'}, 1440, false},
        {"left from 120", false, 120, {'l'}, 0, false},
        {"turn left from 600 on the right sheet", true, 600, {'l'}, 480, false},
        {"turn right from 600 on the left sheet", false, 600, {'r'}, 720, true},
        {"both arrows from 0", true, 0, {'r', 'l'}, 0, false},
        {"both arrows from 1800", false, 1800, {'r', 'l'}, 360, false},
    };
    for (const auto& c : cases) {
        auto hero = standing(c.start_facing_right);
        // The frame is set directly, so each case starts its step from an arbitrary frame.
        hero->x_rect = c.start_frame;
        for (char step : c.steps) {
            step == 'r' ? hero->korvik_droite() : hero->korvik_gauche();
        }
        // The net distance is 6 per right step minus 6 per left step. Both arrows cancel, leaving
        // x at 50.
        const float walked =
            6.0f * static_cast<float>(std::count(c.steps.begin(), c.steps.end(), 'r') -
                                      std::count(c.steps.begin(), c.steps.end(), 'l'));
        EXPECT_EQ(hero->x_rect, c.frame) << c.label;
        EXPECT_EQ(hero->ptr,
                  c.ends_on_right_sheet ? hero->l_ptr_droite.get() : hero->l_ptr_gauche.get())
            << c.label;
        EXPECT_EQ(hero->l_direction_droite, c.ends_on_right_sheet) << c.label;
        EXPECT_EQ(hero->x, 50.0f + walked) << c.label;
    }
}

TEST_F(Korvik, TheStandingPoseShowsTheFacingsStandingFrameAndMovesNothing) {
    const struct {
        bool facing_right;
        int32_t frame;
    } facings[] = {{true, 0}, {false, 1800}};
    for (const auto& f : facings) {
        KORVIK hero;
        hero.make();
        hero.l_direction_droite = f.facing_right;
        hero.x = 321.5f;
        // Two jump steps leave the hero in the air on a jump sheet. korvik_stop must put the
        // walking sheet back, with height 94, without landing the hero or moving it sideways.
        hero.korvik_saute(1);
        hero.korvik_saute(2);
        const float y = hero.y;
        hero.korvik_stop();
        EXPECT_EQ(hero.ptr, f.facing_right ? hero.l_ptr_droite.get() : hero.l_ptr_gauche.get());
        EXPECT_TRUE(keyed(hero.ptr));
        EXPECT_EQ(hero.x_rect, f.frame);
        EXPECT_EQ(hero.h_rect, 94);
        EXPECT_EQ(hero.w_rect, 120);
        EXPECT_EQ(hero.x, 321.5f);
        EXPECT_EQ(hero.y, y);
        EXPECT_EQ(hero.l_direction_droite, f.facing_right);
    }
}

// Step 1 lifts y from 342 to 291, then y rises 5 a step to 246 at step 10 and falls 5 a step back
// to 291 at step 19. Step 20 restores 342. Frames advance by 120 from 0 and wrap after 2160, the
// last of the 2280-pixel sheet's 19 frames.
TEST_F(Korvik, AWholeJumpFollowsTheJumpTableInEitherFacing) {
    const struct {
        float y;
        int32_t frame;
    } after_step[20] = {{291, 120},  {286, 240},  {281, 360},  {276, 480},  {271, 600},
                        {266, 720},  {261, 840},  {256, 960},  {251, 1080}, {246, 1200},
                        {251, 1320}, {256, 1440}, {261, 1560}, {266, 1680}, {271, 1800},
                        {276, 1920}, {281, 2040}, {286, 2160}, {291, 0},    {342, 120}};
    for (bool facing_right : {true, false}) {
        KORVIK hero;
        hero.make();
        hero.l_direction_droite = facing_right;
        // The walking frame 1080 set here must not carry into the jump: step 1 shows 120.
        hero.x_rect = 1080;  // the jump starts from frame 0 whatever was shown
        SDL_Surface* sheet =
            facing_right ? hero.l_ptr_haut_droite.get() : hero.l_ptr_haut_gauche.get();
        SDL_Surface* other_jump_sheet =
            facing_right ? hero.l_ptr_haut_gauche.get() : hero.l_ptr_haut_droite.get();
        for (int32_t step = 1; step <= 20; ++step) {
            hero.korvik_saute(step);
            const auto& row = after_step[step - 1];
            const char* facing = facing_right ? "right" : "left";
            ASSERT_EQ(hero.y, row.y) << facing << ", step " << step;
            ASSERT_EQ(hero.x_rect, row.frame) << facing << ", step " << step;
            ASSERT_EQ(hero.ptr, sheet) << facing << ", step " << step;
            ASSERT_EQ(hero.h_rect, 130);
            ASSERT_EQ(hero.w_rect, 120);
            ASSERT_EQ(hero.y_rect, 0);
            ASSERT_EQ(hero.x, 50.0f);
            ASSERT_EQ(hero.l_direction_droite, facing_right);
        }
        EXPECT_TRUE(keyed(sheet));
        // Only the facing's jump sheet becomes keyed.
        EXPECT_FALSE(keyed(other_jump_sheet));
    }
}

TEST_F(Korvik, TheFirstWalkingStepAfterAJumpContinuesFromItsLastFrame) {
    const struct {
        bool right;
        int32_t frame;
    } cases[] = {{true, 240}, {false, 0}};
    for (const auto& c : cases) {
        KORVIK hero;
        hero.make();
        hero.l_direction_droite = c.right;
        for (int32_t step = 1; step <= 20; ++step) {
            hero.korvik_saute(step);
        }
        c.right ? hero.korvik_droite() : hero.korvik_gauche();
        EXPECT_EQ(hero.x_rect, c.frame);
        EXPECT_EQ(hero.h_rect, 94);
        EXPECT_EQ(hero.ptr, c.right ? hero.l_ptr_droite.get() : hero.l_ptr_gauche.get());
    }
}

TEST_F(Korvik, AChangedSheetNameFailsTheNextPoseNamingItsClause) {
    const struct {
        // A pointer to member selects which of the four names is changed to "hero.bmp".
        std::string KORVIK::*name;
        const char* tag;
    } clauses[] = {{&KORVIK::l_chemin_droite, "l_chemin_droite_valide"},
                   {&KORVIK::l_chemin_gauche, "l_chemin_gauche_valide"},
                   {&KORVIK::l_chemin_haut_droite, "l_chemin_haut_droite_valide"},
                   {&KORVIK::l_chemin_haut_gauche, "l_chemin_haut_gauche_valide"}};
    const std::function<void(KORVIK&)> poses[] = {
        [](KORVIK& hero) { hero.korvik_droite(); }, [](KORVIK& hero) { hero.korvik_gauche(); },
        [](KORVIK& hero) { hero.korvik_stop(); }, [](KORVIK& hero) { hero.korvik_saute(1); }};
    for (const auto& clause : clauses) {
        // Every pose must report every changed name, so each pose checks all four names against
        // their copies.
        for (const auto& pose : poses) {
            KORVIK hero;
            hero.make();
            hero.*clause.name = "hero.bmp";
            std::string message = "(no failure)";
            try {
                pose(hero);
            } catch (const FAILURE& failure) {
                message = failure.what();
            }
            EXPECT_NE(message.find(clause.tag), std::string::npos) << message;
        }
    }
}

TEST_F(Korvik, ReleasingTheHeroFreesItsFourSheetsOnceEachWhicheverIsShown) {
    const struct {
        const char* label;
        std::function<void(KORVIK&)> pose;
    } states[] = {
        {"right after make", [](KORVIK&) {}},
        {"walking left", [](KORVIK& hero) { hero.korvik_gauche(); }},
        {"standing left",
         [](KORVIK& hero) {
             hero.korvik_gauche();
             hero.korvik_stop();
         }},
        {"jumping right", [](KORVIK& hero) { hero.korvik_saute(1); }},
        {"jumping left",
         [](KORVIK& hero) {
             hero.l_direction_droite = false;
             hero.korvik_saute(1);
         }},
    };
    for (const auto& state : states) {
        auto hero = std::make_unique<KORVIK>();
        hero->make();
        state.pose(*hero);
        const std::set<SDL_Surface*> sheets = {hero->l_ptr_droite.get(), hero->l_ptr_gauche.get(),
                                               hero->l_ptr_haut_droite.get(),
                                               hero->l_ptr_haut_gauche.get()};
        // Four distinct pointers, so no sheet is shared and each can be counted on its own.
        ASSERT_EQ(sheets.size(), 4u);
        std::vector<std::unique_ptr<PIN>> pins;
        for (SDL_Surface* sheet : sheets) {
            pins.push_back(std::make_unique<PIN>(sheet));
        }
        // Destroying the hero must release each sheet exactly once, whether that sheet is the one
        // shown or not.
        hero.reset();
        for (const auto& pin : pins) {
            EXPECT_EQ(pin->released(), 1) << state.label;
        }
    }
}

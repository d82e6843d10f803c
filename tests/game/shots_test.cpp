// Firing, the fire lock, the two walks over the list of shots, hits, and when shots go.
// Every frame run here also checks, through SHOT_WATCH, that a shot is released at the end of
// the frame that let it go and never while the list or the most recent shot holds it.
#include <functional>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "support/failure.h"

class Shots : public SceneTest {
protected:
    // lead() dereferences the most recent shot, so it may be called only while one is set.
    KORVIK& hero() { return *scene->l_korvik; }
    // How far the most recent shot is ahead of the hero, in its own direction.
    float lead() const {
        const GENTILPROJECTILE& shot = *scene->l_gprojectile_recent;
        const float hero_x = scene->l_korvik->x;
        // With the hero at 300, a right-flying shot at 509 gives a lead of 209, and a left-flying
        // shot at 240 gives 60.
        return shot.direction_projectile_droite ? shot.x - hero_x : hero_x - shot.x;
    }
    int32_t score() const { return scene->l_objet_score->point; }
};

// Each case holds Space for three periods, where the period is the length of the cycle. A shot
// fires in the first frame and again every period frames after it. The lock reads closed in every
// frame except the last one of each period, where the lead first passes the opening distance. For
// example, standing and facing right, the lead reaches 157, which is more than 150.
TEST_F(Shots, CadenceWithSpaceHeld) {
    struct CASE {
        const char* name;
        std::function<void()> before_space;  // brings the hero to its place and facing
        SDLKey held_with_space;              // SDLK_UNKNOWN: standing
        std::vector<float> cycle;            // the shot's lead after each frame from its firing
    };
    // Walks right for the given number of frames, then turns by holding Left for one frame. Left
    // stays held, so "walking left" keeps walking, while "standing, facing left" releases Left
    // afterwards.
    auto face_left_from = [this](int frames_right) {
        press(SDLK_RIGHT);
        frames(frames_right);
        release(SDLK_RIGHT);
        press(SDLK_LEFT);
        frame();
    };
    const CASE cases[] = {
        {"standing, facing right", [] {}, SDLK_UNKNOWN, {121, 130, 139, 148, 157}},
        {"standing, facing left",
         [&] {
             face_left_from(40);
             release(SDLK_LEFT);
         },
         SDLK_UNKNOWN,
         {29, 38, 47, 56, 65}},
        {"walking right",
         [] {},
         SDLK_RIGHT,
         {115, 118, 121, 124, 127, 130, 133, 136, 139, 142, 145, 148, 151}},
        {"walking left",
         [&] { face_left_from(80); },
         SDLK_UNKNOWN,
         {23, 26, 29, 32, 35, 38, 41, 44, 47, 50, 53, 56, 59, 62}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.before_space();
        // The first shot fires in the next frame that runs.
        const int first = frame_number + 1;
        if (c.held_with_space != SDLK_UNKNOWN) press(c.held_with_space);
        press(SDLK_SPACE);
        const int period = static_cast<int>(c.cycle.size());
        for (int i = 0; i < 3 * period; ++i) {
            frame();
            EXPECT_EQ(lead(), c.cycle[static_cast<std::size_t>(i % period)]) << "frame " << i;
            EXPECT_EQ(scene->l_projectile_state, i % period != period - 1) << "frame " << i;
        }
        EXPECT_EQ(watch.firing_frames(),
                  (std::vector<int>{first, first + period, first + 2 * period}));
        EXPECT_EQ(scene->l_gprojectiles.size(), 3u) << "all three still in flight";
    }
}

// Each frame moves the shot by 9 before the lock is decided. A right-flying shot at 441 moves to
// 450, a lead of 150, and the lock stays closed; at 442 it moves to 451 and the lock opens. A
// left-flying shot at 249 moves to 240, a lead of 60, and stays closed; at 248 it moves to 239 and
// the lock opens.
TEST_F(Shots, TheLockOpensOnlyBeyond150AheadOr60Behind) {
    struct CASE {
        bool flies_right;
        float x;  // before the frame's move of 9; the hero stands at 300
        bool closed;
    };
    const CASE cases[] = {
        {true, 441, true}, {true, 442, false}, {false, 249, true}, {false, 248, false}};
    hero().x = 300.0f;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.x);
        scene->l_gprojectiles.clear();
        add_shot(c.x, 100, c.flies_right, true);
        frame();
        EXPECT_EQ(scene->l_projectile_state, c.closed) << "lead " << lead();
    }
}

// A right-flying shot at 831 moves to 840 and is dropped, while one at 830 reaches 839 and stays.
// A left-flying shot at 9 reaches 0 and is dropped, while one at 10 reaches 1 and stays. In the
// second frame the kept shot is drawn, then leaves as well.
TEST_F(Shots, ShotsLeaveAtTheScreenEdges) {
    struct CASE {
        bool flies_right;
        float x;  // before the move
        bool dropped;
    };
    const CASE cases[] = {
        {true, 831, true}, {true, 830, false}, {false, 9, true}, {false, 10, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.x);
        scene->l_gprojectiles.clear();
        GENTILPROJECTILE* shot = add_shot(c.x, 100, c.flies_right, true);
        frame();
        ASSERT_EQ(scene->l_gprojectiles.size(), c.dropped ? 0u : 1u);
        // The pointer is still readable here, because the scene still holds the shot as its most
        // recent one.
        const int moved_to = static_cast<int>(shot->x);  // 840, 839, 0 or 1
        frame();
        // Column 840 lies outside the 840-wide screen, so the last column is read instead.
        const int column = std::min(moved_to, 839);
        EXPECT_EQ(shows(column, 101, shot_right_colour), !c.dropped)
            << "a kept shot is drawn once more where its move took it";
        EXPECT_TRUE(scene->l_gprojectiles.empty());
    }
}

// When the shot at 835 leaves, b moves into its slot and the walk goes past b, so b is neither
// moved nor drawn that frame. Shot c is drawn at its place before the move, which is why column
// 501 shows it while its x already reads 509.
TEST_F(Shots, TheShotBehindOneDroppedAtTheEdgeIsNeitherDrawnNorMovedThatFrame) {
    add_shot(835, 100, true, false);
    GENTILPROJECTILE* b = add_shot(400, 100, true, false);
    GENTILPROJECTILE* c = add_shot(500, 100, true, true);
    frame();
    ASSERT_EQ(scene->l_gprojectiles.size(), 2u);
    EXPECT_EQ(scene->l_gprojectiles[0].get(), b);
    EXPECT_EQ(b->x, 400.0f);
    EXPECT_FALSE(shows(401, 101, shot_right_colour));
    EXPECT_EQ(c->x, 509.0f);
    EXPECT_TRUE(shows(501, 101, shot_right_colour));
    EXPECT_EQ(watch.released_in(0), 1) << "the dropped shot went at that frame's end";
    frame();
    EXPECT_EQ(b->x, 409.0f);
    EXPECT_EQ(c->x, 518.0f);
}

// Every shot starts inside the enemy's box. The first and third shots each score 5. The second
// slides into the first shot's slot and is skipped by the hit test, yet it is still drawn and
// moved, from 360 to 369, and it scores in the next frame.
TEST_F(Shots, HitsAddUpPassOverTheSuccessorAndShowInThatFramesScoreLine) {
    pin_enemy(300, 300);  // inner box 325 < x < 510, 310 < y < 410
    add_shot(340, 350, true, false);
    GENTILPROJECTILE* b = add_shot(360, 350, true, false);
    add_shot(380, 350, true, true);
    frame();
    EXPECT_EQ(score(), 10) << "the first and the third hit; the second was passed over";
    ASSERT_EQ(scene->l_gprojectiles.size(), 1u);
    EXPECT_EQ(scene->l_gprojectiles[0].get(), b);
    EXPECT_EQ(b->x, 369.0f) << "drawn and moved all the same";
    EXPECT_TRUE(score_line_shows("Score : 10"));
    EXPECT_EQ(watch.released_in(0), 1);
    EXPECT_EQ(watch.released_in(2), 0) << "the most recent shot stays held after its hit";
    frame();
    EXPECT_EQ(score(), 15) << "tested at its new place in the next frame";
    EXPECT_TRUE(score_line_shows("Score : 15"));
    // b is released at the end of frame 2, the frame in which its hit removed it from the list.
    EXPECT_EQ(watch.released_in(1), 2);
}

TEST_F(Shots, AShotBornInsideTheEnemyScoresInItsFiringFrameAndEveryFrameAfter) {
    pin_enemy(100, 300);  // its inner box takes in the shot's start, (162, 368)
    press(SDLK_SPACE);
    // Each new shot is hit in the frame it fires, so it leaves the list before it is drawn and the
    // lock stays open for the next frame's shot. Each shot stays held as the most recent until the
    // next one replaces it, so shot f - 2 is released in frame f.
    for (int f = 1; f <= 6; ++f) {
        frame();
        EXPECT_EQ(score(), 5 * f);
        EXPECT_TRUE(scene->l_gprojectiles.empty());
        EXPECT_FALSE(scene->l_projectile_state) << "no shot in flight left the lock open";
        EXPECT_EQ(watch.count(), static_cast<std::size_t>(f));
        if (f > 1) {
            EXPECT_EQ(watch.released_in(static_cast<std::size_t>(f - 2)), f);
        }
        EXPECT_TRUE(shows(170, 375, enemy_colour)) << "never drawn";
    }
}

TEST_F(Shots, AHitPastTheLargestScoreWrapsToANegativeScore) {
    // 2147483645 + 5 is 2147483650, which is 3 past 2147483647, so the score comes out as
    // 2147483650 - 4294967296 = -2147483646.
    scene->l_objet_score->set_point(2147483645);
    pin_enemy(100, 300);
    press(SDLK_SPACE);
    frame();
    EXPECT_EQ(score(), -2147483646);
    EXPECT_TRUE(score_line_shows("Score : -2147483646"));
}

// The hit removes the most recent shot from the list, but its x stays where it was, so with the
// hero standing its lead stays under the opening distance. Only releasing Space reopens the lock,
// and the old shot is released in the frame in which the next press fires.
TEST_F(Shots, TheMostRecentShotHitEarlyKeepsTheLockClosedUntilSpaceIsReleased) {
    pin_enemy(165, 300);  // misses the shot at its start, hits it one move later
    press(SDLK_SPACE);
    frame();
    EXPECT_EQ(score(), 0);
    frame();
    EXPECT_EQ(score(), 5);
    EXPECT_TRUE(scene->l_gprojectiles.empty());
    frames(10);
    EXPECT_TRUE(scene->l_projectile_state);
    EXPECT_EQ(watch.count(), 1u) << "nothing fires while Space stays held";
    release(SDLK_SPACE);
    frame();
    EXPECT_FALSE(scene->l_projectile_state);
    EXPECT_EQ(watch.count(), 1u);
    press(SDLK_SPACE);
    frame();
    EXPECT_EQ(watch.count(), 2u);
    EXPECT_EQ(watch.released_in(0), frame_number) << "released once the next shot is fired";
}

// The hit shot keeps x 330. As the hero walks left 6 per frame, its lead grows from 130 to 154.
// With an older shot still in the list, passing 150 opens the lock, so the next frame fires. With
// the list empty, the lock stays closed even past 150 until Space is released and pressed again.
TEST_F(Shots, TheMostRecentShotHitEarlyServesWithItsLastXWhileOlderShotsFly) {
    struct CASE {
        const char* name;
        float older_x;  // far from the edge, or leaving it in the second frame
        bool older_still_flies;
    };
    for (const CASE c :
         {CASE{"older shot in flight", 600, true}, CASE{"older shot gone", 825, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        pin_enemy(300, 300);
        hero().x = 200.0f;
        add_shot(c.older_x, 100, true, false);
        GENTILPROJECTILE* recent = add_shot(330, 368, true, true);  // hit in the first frame
        frame();
        EXPECT_EQ(score(), 5);
        EXPECT_TRUE(scene->l_projectile_state) << "lead 130";
        press(SDLK_LEFT);
        press(SDLK_SPACE);
        frames(3);  // the hero at 182: lead 148
        EXPECT_TRUE(scene->l_projectile_state);
        frame();  // 176: 154
        EXPECT_EQ(recent->x, 330.0f);
        EXPECT_EQ(scene->l_projectile_state, !c.older_still_flies);
        frame();
        if (c.older_still_flies) {
            EXPECT_EQ(watch.count(), 3u) << "the next shot left";
            EXPECT_EQ(watch.released_in(1), frame_number);
            continue;
        }
        frames(5);
        EXPECT_EQ(watch.count(), 2u) << "closed with nothing in flight to reopen it";
        release(SDLK_SPACE);
        // Both events are queued before the single frame runs, and that frame still fires.
        press(SDLK_SPACE);
        frame();
        EXPECT_EQ(watch.count(), 3u);
    }
}

TEST_F(Shots, EachShotIsReleasedAtTheEndOfTheFrameThatLetItGo) {
    press(SDLK_SPACE);
    // With the cadence of standing and facing right, a period of 5, shots fire in frames 1, 6 and
    // 11.
    frames(11);  // shots in frames 1, 6 and 11
    release(SDLK_SPACE);
    // Runs up to frame 99, so the press below fires in frame 100.
    frames(99 - 11);
    ASSERT_EQ(watch.firing_frames(), (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(watch.released_in(0), 76) << "dropped at the edge, released in the same frame";
    EXPECT_EQ(watch.released_in(1), 82) << "passed over in frame 76, so one frame late";
    EXPECT_EQ(watch.released_in(2), 0) << "dropped in frame 87, but still the most recent shot";
    press(SDLK_SPACE);
    frame();
    EXPECT_EQ(watch.count(), 4u);
    EXPECT_EQ(watch.released_in(2), 100);
}

// A shot in the list with no most recent shot makes the frame throw FAILURE. The message names the
// most recent shot, and the front of ROUTINE::trail names the routine that raised it.
TEST_F(Shots, ShotsInFlightWithoutAMostRecentShotIsAFailure) {
    add_shot(300, 100, true, false);
    ASSERT_EQ(scene->l_gprojectile_recent, nullptr);
    try {
        scene->frame(quit);
        FAIL() << "the frame went on";
    } catch (const FAILURE& failure) {
        EXPECT_NE(std::string(failure.what()).find("most recent shot"), std::string::npos);
        const auto& trail = ROUTINE::trail();
        ASSERT_FALSE(trail.empty());
        EXPECT_STREQ(trail.front(), "AFFICHER.projectiles_daddy");
    }
}

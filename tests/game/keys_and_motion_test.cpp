// Key flags, the hero's walking and jumping from the frame loop, the invisible walls, and the
// enemy's step and respawn.
#include <cstring>
#include <string>

#include "scene_fixture.h"
#include "support/failure.h"

namespace {
// The hero's y after each of the 20 steps of a jump from the walking level.
constexpr float jump_y[20] = {291, 286, 281, 276, 271, 266, 261, 256, 251, 246,
                              251, 256, 261, 266, 271, 276, 281, 286, 291, 342};
}  // namespace

// Adds helpers that read and write the scene's four key flags as one four-letter string, so each
// case can give its flags before and after as one literal.
class KeysAndMotion : public SceneTest {
protected:
    // The four key flags as "LRUF", a dash for each one down.
    std::string flags() const {
        std::string f = "----";
        if (scene->l_bouge_gauche) f[0] = 'L';
        if (scene->l_bouge_droite) f[1] = 'R';
        if (scene->l_zeta_saute) f[2] = 'U';
        if (scene->l_bool_tir) f[3] = 'F';
        return f;
    }
    // Needs at least four characters; any character other than the letter for its slot, such as a
    // dash, clears that flag.
    void set_flags(const std::string& f) {
        scene->l_bouge_gauche = f[0] == 'L';
        scene->l_bouge_droite = f[1] == 'R';
        scene->l_zeta_saute = f[2] == 'U';
        scene->l_bool_tir = f[3] == 'F';
    }
    float hero_x() const { return scene->l_korvik->x; }
};

TEST_F(KeysAndMotion, KeyManagerSetsFlagsAndReturnsTheKey) {
    struct CASE {
        const char* name;
        Uint8 type;
        SDLKey sym;
        const char* flags_before;
        bool lock_before;
        int32_t returned;
        const char* flags_after;
        bool lock_after;
    };
    const CASE cases[] = {
        {"Left down", SDL_KEYDOWN, SDLK_LEFT, "----", true, 276, "L---", true},
        {"Right down", SDL_KEYDOWN, SDLK_RIGHT, "----", true, 275, "-R--", true},
        {"Up down", SDL_KEYDOWN, SDLK_UP, "----", true, 273, "--U-", true},
        {"Space down, lock closed", SDL_KEYDOWN, SDLK_SPACE, "----", true, 32, "---F", true},
        {"Space down, lock open", SDL_KEYDOWN, SDLK_SPACE, "----", false, 32, "---F", false},
        {"Left up", SDL_KEYUP, SDLK_LEFT, "LRUF", true, 276, "-RUF", true},
        {"Right up", SDL_KEYUP, SDLK_RIGHT, "LRUF", true, 275, "L-UF", true},
        {"Up up", SDL_KEYUP, SDLK_UP, "LRUF", true, 273, "LR-F", true},
        {"Space up opens a closed lock", SDL_KEYUP, SDLK_SPACE, "LRUF", true, 32, "LRU-", false},
        {"Space up, lock open", SDL_KEYUP, SDLK_SPACE, "---F", false, 32, "----", false},
        {"Escape down", SDL_KEYDOWN, SDLK_ESCAPE, "L-U-", true, 27, "L-U-", true},
        {"Escape up", SDL_KEYUP, SDLK_ESCAPE, "-R-F", true, 27, "-R-F", true},
        {"a down", SDL_KEYDOWN, SDLK_a, "-R-F", false, 97, "-R-F", false},
        {"a up", SDL_KEYUP, SDLK_a, "L-U-", true, 97, "L-U-", true},
        {"window close", SDL_QUIT, SDLK_SPACE, "LRUF", true, 0, "LRUF", true},
        {"mouse motion", SDL_MOUSEMOTION, SDLK_SPACE, "----", true, 0, "----", true},
        {"mouse button", SDL_MOUSEBUTTONUP, SDLK_UP, "LRUF", false, 0, "LRUF", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        set_flags(c.flags_before);
        // The lock is set for each case because a Space release with it true leaves it false, and
        // the next case must not inherit that.
        scene->l_projectile_state = c.lock_before;
        SDL_Event* e = scene->event.get();
        // Zeroing the whole event keeps fields from the previous case out of this one. The key
        // symbol is written only for key events, so the quit and mouse cases keep a zero key.
        std::memset(e, 0, sizeof *e);
        e->type = c.type;
        if (c.type == SDL_KEYDOWN || c.type == SDL_KEYUP) e->key.keysym.sym = c.sym;
        EXPECT_EQ(scene->key_manager(), c.returned);
        EXPECT_EQ(flags(), c.flags_after);
        EXPECT_EQ(scene->l_projectile_state, c.lock_after);
    }
}

// All four events wait for the frame's single drain, so each key goes down and up before the
// motion runs. The flags are clear again, the hero stays at 50 by 342, and no jump begins.
TEST_F(KeysAndMotion, PressAndReleaseInOneDrainIsNotSeenByThatFrame) {
    press(SDLK_RIGHT);
    release(SDLK_RIGHT);
    press(SDLK_UP);
    release(SDLK_UP);
    frame();
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(hero_x(), 50.0f);
    EXPECT_EQ(scene->l_korvik->y, 342.0f);
    EXPECT_FALSE(scene->l_zeta_saute_anim);
}

// Up is released after the first frame, yet the jump plays all 20 steps of jump_y. It rises 5 per
// step to 246 at step 10, falls back to 291 at step 19 and lands at 342 at step 20. At the landing
// the animation flag drops and the counter wraps to 0, as step % 20 gives.
TEST_F(KeysAndMotion, UpHeldForOneFrameMakesAWholeJump) {
    press(SDLK_UP);
    for (int step = 1; step <= 20; ++step) {
        frame();
        if (step == 1) release(SDLK_UP);
        EXPECT_EQ(scene->l_korvik->y, jump_y[step - 1]) << "step " << step;
        EXPECT_EQ(scene->l_zeta_saute_anim, step < 20) << "step " << step;
        EXPECT_EQ(scene->l_count, step % 20) << "step " << step;
    }
    frame();
    EXPECT_EQ(scene->l_korvik->y, 342.0f);
    EXPECT_FALSE(scene->l_zeta_saute_anim);
    EXPECT_EQ(scene->l_korvik->h_rect, 94) << "standing again";
}

// With Up never released, frame 21 already shows the first step of the next jump, so the height
// repeats every 20 frames. For example, frame 21 gives index 0, height 291.
TEST_F(KeysAndMotion, UpHeldThroughoutStartsTheNextJumpRightAfterStepTwenty) {
    press(SDLK_UP);
    for (int f = 1; f <= 45; ++f) {
        frame();
        EXPECT_EQ(scene->l_korvik->y, jump_y[(f - 1) % 20]) << "frame " << f;
    }
}

// The jump starts in frame 1. Right, pressed after it, moves the hero in none of steps 2 to 19. It
// gives one 6-pixel step, from 50 to 56, in the same frame as the landing, and the next frame
// walks on to 62.
TEST_F(KeysAndMotion, RightHeldDuringAJumpStepsOnceInTheFrameOfStepTwenty) {
    press(SDLK_UP);
    frame();
    release(SDLK_UP);
    press(SDLK_RIGHT);
    for (int step = 2; step <= 19; ++step) {
        frame();
        EXPECT_EQ(hero_x(), 50.0f) << "step " << step;
    }
    frame();
    EXPECT_EQ(hero_x(), 56.0f);
    EXPECT_EQ(scene->l_korvik->y, 342.0f);
    EXPECT_EQ(scene->l_korvik->x_rect, 240) << "the walk continues from the jump's last frame";
    frame();
    EXPECT_EQ(hero_x(), 62.0f);
}

// Thirty frames of Right put the hero at 230, which is 50 + 30 × 6. With Left also held, x stays
// there, but the hero turns left and uses the left sheet.
TEST_F(KeysAndMotion, BothArrowsHeldLeaveXUnchangedFacingLeft) {
    press(SDLK_RIGHT);
    frames(30);
    ASSERT_EQ(hero_x(), 230.0f);
    press(SDLK_LEFT);
    for (int f = 0; f < 5; ++f) {
        frame();
        EXPECT_EQ(hero_x(), 230.0f);
        EXPECT_FALSE(scene->l_korvik->l_direction_droite);
        EXPECT_EQ(scene->l_korvik->ptr, scene->l_korvik->l_ptr_gauche.get());
    }
}

// With Right held, 102 steps of 6 take x from 50 to 662. The move then sets l_korvik_limite_gauche
// and makes no further steps, so 130 frames are more than enough.
TEST_F(KeysAndMotion, WalkingRightStopsAt662After102StepsAndWalkingLeftAt68) {
    press(SDLK_RIGHT);
    int steps = 0;
    for (int f = 0; f < 130; ++f) {
        const float before = hero_x();
        frame();
        if (hero_x() != before) ++steps;
    }
    EXPECT_EQ(steps, 102);
    EXPECT_EQ(hero_x(), 662.0f);
    EXPECT_TRUE(scene->l_korvik_limite_gauche);
    EXPECT_FALSE(scene->l_korvik_limite_droite);

    // One step left clears both limit flags. The walk then goes on until x reaches 68, from 74,
    // and that step sets l_korvik_limite_droite and holds x there.
    release(SDLK_RIGHT);
    press(SDLK_LEFT);
    frame();
    EXPECT_EQ(hero_x(), 656.0f);
    EXPECT_FALSE(scene->l_korvik_limite_gauche);
    EXPECT_FALSE(scene->l_korvik_limite_droite);

    float before = hero_x();
    for (int f = 0; f < 120; ++f) {
        // before keeps the x from the start of the frame that ended at 68, so the check below sees
        // where the last step began.
        before = hero_x();
        frame();
        if (hero_x() == 68.0f) break;
    }
    EXPECT_EQ(before, 74.0f) << "the last step runs from 74";
    EXPECT_EQ(hero_x(), 68.0f);
    EXPECT_TRUE(scene->l_korvik_limite_droite);
    frames(5);
    EXPECT_EQ(hero_x(), 68.0f);
}

// From x 50, a left step to 44 happens only when Left is pressed before the first frame. Pressed
// before the second frame, it leaves x at 50. Either way l_korvik_limite_droite is set after ten
// frames.
TEST_F(KeysAndMotion, LeftMovesTheHeroFromTheStartOnlyWhenHeldInTheFirstFrame) {
    struct CASE {
        int first_frame_held;
        float x;
    };
    for (const CASE c : {CASE{1, 44.0f}, CASE{2, 50.0f}}) {
        SCOPED_TRACE(c.first_frame_held);
        restart();
        for (int f = 1; f <= 10; ++f) {
            if (f == c.first_frame_held) press(SDLK_LEFT);
            frame();
        }
        EXPECT_EQ(hero_x(), c.x);
        EXPECT_TRUE(scene->l_korvik_limite_droite);
    }
}

// Right held against the wall keeps the last walking frame instead of a standing pose. A jump
// there ends on its last jump frame, with x_rect 120 and height 130. Only releasing Right brings
// back the standing frame, with x_rect 0 and height 94.
TEST_F(KeysAndMotion, NoStandingPoseWhileAHeldKeyPressesAgainstAWall) {
    press(SDLK_RIGHT);
    frames(110);
    ASSERT_EQ(hero_x(), 662.0f);
    KORVIK& hero = *scene->l_korvik;
    const int32_t last_frame = hero.x_rect;
    ASSERT_NE(last_frame, 0);
    frames(5);
    EXPECT_EQ(hero.x_rect, last_frame) << "the last walking frame stays";

    press(SDLK_UP);
    frame();
    release(SDLK_UP);
    // Nineteen frames finish the 20-step jump begun just above, and five more show that its last
    // pose stays.
    frames(19 + 5);
    EXPECT_EQ(hero.ptr, hero.l_ptr_haut_droite.get()) << "the last jumping frame stays";
    EXPECT_EQ(hero.x_rect, 120);
    EXPECT_EQ(hero.h_rect, 130);

    release(SDLK_RIGHT);
    frame();
    EXPECT_EQ(hero.ptr, hero.l_ptr_droite.get()) << "standing once no key is held";
    EXPECT_EQ(hero.x_rect, 0);
    EXPECT_EQ(hero.h_rect, 94);
}

// When the hero's invariant fails inside a frame, the routine trail lists the hero routine first,
// then the scene routine that called it, then the frame. The hero's walking step or the draw comes
// first, depending on whether the right wall blocks the step.
TEST_F(KeysAndMotion, AViolatedHeroInvariantNamesTheSceneRoutineThatCalledTheHero) {
    struct CASE {
        const char* name;
        bool against_the_right_wall;  // Right held but blocked: the draw is the first call
        const char* hero_routine;
        const char* scene_routine;
    };
    const CASE cases[] = {
        {"walking step", false, "KORVIK.korvik_droite", "AFFICHER.zeta_mouvement"},
        {"draw", true, "KORVIK.sprite_affiche", "AFFICHER.affiche_sprite"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ROUTINE::clear_trail();
        scene->l_bouge_droite = true;
        scene->l_korvik_limite_gauche = c.against_the_right_wall;
        scene->l_korvik->l_chemin_droite = "elsewhere.bmp";
        EXPECT_THROW(scene->frame(quit), FAILURE);
        const auto& trail = ROUTINE::trail();
        ASSERT_GE(trail.size(), 3u);
        EXPECT_STREQ(trail[0], c.hero_routine);
        EXPECT_STREQ(trail[1], c.scene_routine);
        EXPECT_STREQ(trail[2], "AFFICHER.frame");
    }
}

// Each frame moves the enemy 10 to the left. From -215 it reaches -225 and respawns in the same
// frame: x becomes 600, count becomes 0, and its colour shows at 700, 280. From -214.9 it stops at
// -224.9, and count goes from 7 to 1.
TEST_F(KeysAndMotion, TheEnemyRespawnsInTheFrameWhoseStepTakesItTo225OrFurther) {
    struct CASE {
        float x;  // before the frame, whose step moves the enemy 10 to the left
        bool respawns;
        float x_after;
    };
    const CASE cases[] = {{-215.0f, true, 600.0f}, {-214.9f, false, -224.9f}};
    // Without this, each fixture frame would put the enemy back at the pinned place with count 0
    // before it runs.
    unpin_enemy();
    ENEMY& enemy = *scene->l_enemy;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.x);
        enemy.x = c.x;
        // A nonzero count makes the reset to 0 on respawn visible.
        enemy.count = 7;
        frame();
        EXPECT_FLOAT_EQ(enemy.x, c.x_after);
        EXPECT_EQ(enemy.count, c.respawns ? 0 : 1);
        EXPECT_EQ(shows(700, 280, enemy_colour), c.respawns) << "drawn at its start that frame";
    }
}

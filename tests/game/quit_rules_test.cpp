// The quit request: raised by a window-close event or by Escape as the last event of a drain,
// and tested only after a whole frame.
#include <vector>

#include "scene_fixture.h"

using QuitRules = SceneTest;

TEST_F(QuitRules, CloseRequestLetsItsFrameFinishAndNoFurtherFrameRuns) {
    press(SDLK_SPACE);
    frame();  // shot A
    release(SDLK_SPACE);
    press(SDLK_SPACE);
    frame();  // shot B: a release and a press in one drain fire at once
    ASSERT_EQ(scene->l_gprojectiles.size(), 2u);
    scene->l_gprojectiles[0]->x = 835.0f;  // A leaves the screen in the next frame

    // Handled in the same drain, after the close request: shot C and a step to the right.
    push_close_request();
    release(SDLK_SPACE);
    press(SDLK_SPACE);
    press(SDLK_RIGHT);
    EXPECT_EQ(frames_until_quit(10), 1);

    EXPECT_TRUE(quit.quit_requested);
    ASSERT_EQ(watch.count(), 3u) << "the shot was fired";
    EXPECT_EQ(scene->l_korvik->x, 56.0f) << "the hero's motion ran";
    ASSERT_EQ(scene->l_gprojectiles.size(), 2u);
    EXPECT_EQ(scene->l_gprojectiles[0]->x, 171.0f) << "B, behind the dropped A, passed over";
    EXPECT_EQ(scene->l_gprojectiles[1]->x, 171.0f) << "C moved";
    EXPECT_TRUE(shows(172, 369, shot_right_colour)) << "and drawn before its move";
    EXPECT_EQ(watch.released_in(0), 3) << "the shot dropped in that frame was released at its end";
}

TEST_F(QuitRules, EscapeCountsOnlyAsTheLastEventOfADrain) {
    enum EVENT { escape_down, escape_up, letter_down, mouse };
    struct CASE {
        const char* name;
        std::vector<EVENT> drain;
        bool quits;
    };
    const CASE cases[] = {
        {"Escape down", {escape_down}, true},
        {"Escape up", {escape_up}, true},
        {"Escape down and up", {escape_down, escape_up}, true},
        {"a mouse motion, then Escape", {mouse, escape_down}, true},
        {"Escape, then a mouse motion", {escape_down, mouse}, false},
        {"Escape, then another key", {escape_down, letter_down}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        quit = QUIT_REQUEST{};
        for (EVENT e : c.drain) {
            switch (e) {
                case escape_down: press(SDLK_ESCAPE); break;
                case escape_up: release(SDLK_ESCAPE); break;
                case letter_down: press(SDLK_a); break;
                case mouse: push_mouse_motion(); break;
            }
        }
        if (c.quits) {
            EXPECT_EQ(frames_until_quit(5), 1);
            continue;
        }
        EXPECT_EQ(frames_until_quit(3), 3) << "no frame without events brings the Escape back";
        release(SDLK_ESCAPE);
        EXPECT_EQ(frames_until_quit(5), 1) << "the key-up of Escape, alone in its drain, ends it";
    }
}

TEST_F(QuitRules, AFrameWithoutEventsKeepsTheLastKey) {
    press(SDLK_a);
    frame();
    EXPECT_EQ(quit.last_key, SDLK_a);
    frame();
    EXPECT_EQ(quit.last_key, SDLK_a);
    push_mouse_motion();
    frame();
    EXPECT_EQ(quit.last_key, 0);
    frame();
    EXPECT_EQ(quit.last_key, 0);
    EXPECT_FALSE(quit.quit_requested);

    // The Escape test reads the carried value, not only this frame's events.
    quit.last_key = SDLK_ESCAPE;
    frame();
    EXPECT_TRUE(quit.quit_requested);
}

TEST_F(QuitRules, SeveralCloseRequestsActAsOne) {
    push_close_request();
    push_close_request();
    push_close_request();
    EXPECT_EQ(frames_until_quit(5), 1);
    EXPECT_EQ(quit.last_key, 0);
    EXPECT_EQ(SDL_PollEvent(nullptr), 0) << "all of them went in the one drain";
}

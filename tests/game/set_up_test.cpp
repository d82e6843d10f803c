// What the scene's set-up leaves before the first frame: the window, its caption, the state.
#include <string>

#include "scene_fixture.h"

using SceneSetUp = SceneTest;

// Checks that the surface the scene keeps is the one SDL reports as the video surface, so anything
// drawn on it reaches the window. The flags check requires that neither the hardware bit nor the
// fullscreen bit is set, and no icon title is set.
TEST_F(SceneSetUp, OpensAn840By640SoftwareWindowAt32BitsCaptionedGrimvale) {
    ASSERT_NE(scene->l_screen, nullptr);
    EXPECT_EQ(scene->l_screen, SDL_GetVideoSurface());
    EXPECT_EQ(scene->l_screen->w, 840);
    EXPECT_EQ(scene->l_screen->h, 640);
    EXPECT_EQ(scene->l_screen->format->BitsPerPixel, 32);
    EXPECT_EQ(scene->l_screen->flags & (SDL_HWSURFACE | SDL_FULLSCREEN), 0u);
    char* caption = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&caption, &icon);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(std::string(caption), "Grimvale");
    EXPECT_EQ(icon, nullptr);
}

// Checks the state before any frame has run. It then runs exactly one frame, because only a frame
// draws the score line.
TEST_F(SceneSetUp, StartsWithNoKeyHeldTheLockOpenAndAScoreOfZero) {
    EXPECT_EQ(scene->l_objet_score->point, 0);
    EXPECT_FALSE(scene->l_projectile_state);
    EXPECT_EQ(scene->l_gprojectile_recent, nullptr);
    EXPECT_TRUE(scene->l_gprojectiles.empty());
    EXPECT_FALSE(scene->l_bouge_gauche || scene->l_bouge_droite || scene->l_zeta_saute ||
                 scene->l_bool_tir || scene->l_zeta_saute_anim);
    EXPECT_FALSE(scene->l_korvik_limite_gauche || scene->l_korvik_limite_droite);
    EXPECT_EQ(scene->l_count, 0);
    frame();
    EXPECT_TRUE(score_line_shows("Score : 0")) << "the first frame already shows the score line";
}

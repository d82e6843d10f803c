// The background and the score text: what their creation shows, the score text's renderings
// and the one surface it holds, and both drawn on the dummy screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "media/headless.h"
#include "sprites/background.h"
#include "sprites/texte.h"

namespace {
using fixture::alpha;
using fixture::PIN;
using fixture::pixel;

// The literal is split in two so that the \xE9 escape ends there; joined, "f" would be read as one
// more hex digit. The result is 11 + 1 + 5 = 17 bytes, which the creation test checks.
const std::string creation_text =
    "texte par d\xE9"
    "fault";

using Background = fixture::HEADLESS;

// The font is installed after the base set-up has run, so each test below can call make, which
// renders text.
class Texte : public fixture::HEADLESS {
protected:
    void SetUp() override {
        HEADLESS::SetUp();
        fixture::install_font();
    }
};
}  // namespace

TEST_F(Background, IsTheWholeImageAtTheOriginDrawnWithItsMagenta) {
    // Magenta falls on every even x + y. Pixel (0, 0) and pixel (99, 79) (sum 178) are magenta,
    // while (1, 0) takes its column's colour.
    fixture::write_bmp("background.bmp", 100, 80, [](int x, int y) {
        return (x + y) % 2 == 0 ? fixture::magenta : fixture::column_colour(x);
    });
    BACKGROUND background;
    background.make();
    EXPECT_EQ(background.x, 0.0f);
    EXPECT_EQ(background.y, 0.0f);
    EXPECT_EQ(background.x_rect, 0);
    EXPECT_EQ(background.y_rect, 0);
    EXPECT_EQ(background.w_rect, 100);
    EXPECT_EQ(background.h_rect, 80);
    // The colour key stays off, so the magenta squares must reach the screen as magenta.
    EXPECT_EQ(background.ptr->flags & SDL_SRCCOLORKEY, 0u);

    // The grey fill shows what the background leaves uncovered: column 100 lies just past the
    // 100-pixel-wide image.
    fixture::fill(screen, fixture::grey);
    background.sprite_affiche(screen);
    EXPECT_EQ(pixel(screen, 0, 0), fixture::magenta);
    EXPECT_EQ(pixel(screen, 1, 0), fixture::column_colour(1));
    EXPECT_EQ(pixel(screen, 99, 79), fixture::magenta);
    EXPECT_EQ(pixel(screen, 100, 79), fixture::grey);
}

TEST_F(Texte, MakeRendersTheCreationTextInWhiteAtTheOrigin) {
    TEXTE texte;
    texte.make();
    EXPECT_EQ(texte.texte, creation_text);
    EXPECT_EQ(texte.texte.size(), 17u);
    EXPECT_EQ(texte.x, 0.0f);
    EXPECT_EQ(texte.y, 0.0f);
    EXPECT_EQ(texte.x_rect, 0);
    EXPECT_EQ(texte.y_rect, 0);
    EXPECT_EQ(texte.w_rect, texte.ptr->w);
    EXPECT_EQ(texte.h_rect, texte.ptr->h);
    EXPECT_EQ(texte.text_size, 26);

    // A reference surface is rendered in the sprite's own font and colour. Only alpha is compared,
    // since blended rendering carries each glyph's coverage there, and a single differing pixel
    // fails the test.
    SDL_Color white{255, 255, 255, 0};
    SDL_Surface* expected = TTF_RenderText_Blended(texte.ttf_font, creation_text.c_str(), white);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(texte.ptr->w, expected->w);
    ASSERT_EQ(texte.ptr->h, expected->h);
    int differing = 0;
    for (int y = 0; y < expected->h; ++y) {
        for (int x = 0; x < expected->w; ++x) {
            differing += alpha(texte.ptr, x, y) != alpha(expected, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Only the reference surface is freed here; texte.ptr stays the sprite's own.
    SDL_FreeSurface(expected);
}

TEST_F(Texte, EveryUpdateRendersAnewAndReleasesThePreviousSurface) {
    TEXTE texte;
    texte.make();
    // Across 50 frames, each update must release the surface it replaces exactly once and hold a
    // new one, even when the text does not change.
    for (int frame = 0; frame < 50; ++frame) {
        SDL_Surface* previous = texte.ptr;
        PIN pin(previous);
        texte.update_texte("Score : 5");  // the same text every frame
        ASSERT_EQ(pin.released(), 1) << "frame " << frame;
        ASSERT_NE(texte.ptr, previous);
    }
    // update_texte leaves the stored texte member alone; it keeps the creation text.
    EXPECT_EQ(texte.texte, creation_text);
}

TEST_F(Texte, TheFrameFollowsTheScoreLineDrawnWhiteAtTheTopLeft) {
    TEXTE texte;
    texte.make();
    // The longer line is rendered first, so the later, narrower width shows the frame follows the
    // latest rendering rather than the widest one.
    texte.update_texte("Score : 1000");
    const int32_t thousand_width = texte.w_rect;
    texte.update_texte("Score : 5");
    EXPECT_LT(texte.w_rect, thousand_width);
    EXPECT_EQ(texte.w_rect, texte.ptr->w);
    EXPECT_EQ(texte.h_rect, texte.ptr->h);

    texte.sprite_affiche(screen);
    int white = 0;
    for (int y = 0; y < texte.h_rect; ++y) {
        for (int x = 0; x < texte.w_rect; ++x) {
            const auto drawn = pixel(screen, x, y);
            // Within the frame, white blended over black gives equal red, green and blue, so any
            // tinted pixel fails.
            ASSERT_TRUE(drawn.r == drawn.g && drawn.g == drawn.b) << "white over black only";
            white += drawn == fixture::RGB{255, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_GT(white, 0);
    // The snapshot is indexed row by row as y * width + x. Any non-zero entry outside the frame
    // means drawing spilled past the text.
    const auto after = fixture::snapshot(screen);
    int outside = 0;
    for (int y = 0; y < screen->h; ++y) {
        for (int x = 0; x < screen->w; ++x) {
            const bool in_frame = x < texte.w_rect && y < texte.h_rect;
            outside += !in_frame && after[static_cast<std::size_t>(y * screen->w + x)] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
}

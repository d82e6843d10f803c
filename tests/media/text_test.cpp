// The media layer's text: the colour record, opening a font and blended rendering in Latin-1.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "media/handles.h"
#include "media/headless.h"
#include "media/rapper.h"

namespace {
using fixture::alpha;
using fixture::pixel;

// An SDL_Color made through the wrapper, with red, green and blue set to 255. The fourth byte is
// left as allocate_record gives it.
struct WHITE_RECORD {
    RAPPER::RECORD_HANDLE<SDL_Color> colour =
        RAPPER::allocate_record<SDL_Color>(RAPPER::sizeof_sdl_color());
    WHITE_RECORD() {
        RAPPER::set_r_from_sdl_color(colour.get(), 255);
        RAPPER::set_g_from_sdl_color(colour.get(), 255);
        RAPPER::set_b_from_sdl_color(colour.get(), 255);
    }
};

// Counts pixels with nonzero alpha. Blended text lies on a transparent background, so this counts
// the glyphs' pixels, antialiased edges included.
int inked_pixels(SDL_Surface* surface) {
    int inked = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            inked += alpha(surface, x, y) > 0 ? 1 : 0;
        }
    }
    return inked;
}

// Every pixel that carries ink has the given colour.
void expect_ink_colour(SDL_Surface* surface, fixture::RGB colour) {
    // Requiring some ink first stops a blank surface from passing the loop below with nothing
    // checked. The loop then holds even faint edge pixels to the colour, since blended rendering
    // carries coverage in alpha only.
    ASSERT_GT(inked_pixels(surface), 0);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha(surface, x, y) > 0) {
                ASSERT_EQ(pixel(surface, x, y), colour) << x << ", " << y;
            }
        }
    }
}

// Each test gets the headless setup, the installed font opened at size 26 and a white colour
// record. TearDown closes the font before the headless teardown, the reverse of SetUp.
class Text : public fixture::HEADLESS {
protected:
    void SetUp() override {
        HEADLESS::SetUp();
        fixture::install_font();
        font = RAPPER::ttf_openfont("comic.ttf", 26);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        TTF_CloseFont(font);
        HEADLESS::TearDown();
    }
    TTF_Font* font = nullptr;
    WHITE_RECORD white;
};
}  // namespace

// The record is allocated as raw bytes so each byte can be read directly. Green is set alone first
// to show that a setter touches only its own byte; after red and blue, byte 3 must still be 0.
TEST(ColourRecord, SettersFillRedGreenBlueAndLeaveTheFourthByte) {
    EXPECT_EQ(RAPPER::sizeof_sdl_color(), 4);
    auto record = RAPPER::allocate_record<uint8_t>(RAPPER::sizeof_sdl_color());
    auto* colour = reinterpret_cast<SDL_Color*>(record.get());
    RAPPER::set_g_from_sdl_color(colour, 255);
    EXPECT_EQ(colour->r, 0);
    EXPECT_EQ(colour->g, 255);
    EXPECT_EQ(colour->b, 0);
    RAPPER::set_r_from_sdl_color(colour, 255);
    RAPPER::set_b_from_sdl_color(colour, 255);
    const uint8_t* bytes = record.get();
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 0);
}

TEST_F(Text, AMissingFontOpensAsNullSilently) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RAPPER::ttf_openfont("nowhere.ttf", 26), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The colour is read from the record at each render. After green and blue become 0 the second
// render is red, while the first surface, already made, stays white.
TEST_F(Text, RendersInTheRecordsColourAtTheMomentOfTheCall) {
    SDL_Surface* first = RAPPER::ttf_rendertext_blended(font, "Score : 5", white.colour.get());
    ASSERT_NE(first, nullptr);
    expect_ink_colour(first, {255, 255, 255});

    RAPPER::set_g_from_sdl_color(white.colour.get(), 0);
    RAPPER::set_b_from_sdl_color(white.colour.get(), 0);
    SDL_Surface* later = RAPPER::ttf_rendertext_blended(font, "Score : 5", white.colour.get());
    ASSERT_NE(later, nullptr);
    expect_ink_colour(first, {255, 255, 255});
    expect_ink_colour(later, {255, 0, 0});
    RAPPER::sdl_freesurface(first);
    RAPPER::sdl_freesurface(later);
}

// The wrapper takes text as Latin-1. So "d\xE9" must give the same alpha mask as the UTF-8
// spelling of U+00E9, and a different amount of ink from "d?", which shows the byte is not
// replaced by a question mark.
TEST_F(Text, TheByteE9IsDrawnAsEAcute) {
    SDL_Surface* latin1 = RAPPER::ttf_rendertext_blended(font, "d\xE9", white.colour.get());
    SDL_Surface* reference = TTF_RenderUTF8_Blended(font, "d\xC3\xA9", *white.colour);
    SDL_Surface* question = RAPPER::ttf_rendertext_blended(font, "d?", white.colour.get());
    ASSERT_NE(latin1, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(question, nullptr);
    // The sizes must match first because the loop below walks latin1's size over both surfaces.
    ASSERT_EQ(latin1->w, reference->w);
    ASSERT_EQ(latin1->h, reference->h);
    int differing = 0;
    for (int y = 0; y < latin1->h; ++y) {
        for (int x = 0; x < latin1->w; ++x) {
            differing += alpha(latin1, x, y) != alpha(reference, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "not the glyph of U+00E9";
    EXPECT_NE(inked_pixels(latin1), inked_pixels(question));
    for (SDL_Surface* s : {latin1, reference, question}) {
        SDL_FreeSurface(s);
    }
}

// Only relations are checked, never pixel counts: more digits give a wider surface of the same
// height, whatever the font's metrics.
TEST_F(Text, ALongerScoreRendersWider) {
    SDL_Surface* five = RAPPER::ttf_rendertext_blended(font, "Score : 5", white.colour.get());
    SDL_Surface* thousand =
        RAPPER::ttf_rendertext_blended(font, "Score : 1000", white.colour.get());
    ASSERT_NE(five, nullptr);
    ASSERT_NE(thousand, nullptr);
    EXPECT_GT(RAPPER::get_w_from_sdl_surface(five), 0);
    EXPECT_LT(RAPPER::get_w_from_sdl_surface(five), RAPPER::get_w_from_sdl_surface(thousand));
    EXPECT_EQ(RAPPER::get_h_from_sdl_surface(five), RAPPER::get_h_from_sdl_surface(thousand));
    RAPPER::sdl_freesurface(five);
    RAPPER::sdl_freesurface(thousand);
}

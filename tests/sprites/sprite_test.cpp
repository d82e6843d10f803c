// The sprite base: the two initialisers and what they own, drawing at the truncated position
// through the frame rectangle, the magenta key, the corner collision test, and bad files.
#include "sprites/sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "media/headless.h"
#include "support/failure.h"

namespace {
using fixture::column_colour;
using fixture::PIN;
using fixture::pixel;

// SPRITE with nothing added, so the base class is tested on its own.
struct PLAIN_SPRITE : SPRITE {};

// Pixel (x, y) tells both its column and its row.
fixture::RGB grid_colour(int x, int y) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7};
}

bool keyed(SDL_Surface* surface) { return (surface->flags & SDL_SRCCOLORKEY) != 0; }

// Returns the FAILURE's message or a sentinel; any other exception type propagates.
std::string failure_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FAILURE& failure) {
        return failure.what();
    }
    return "(no failure)";
}

using Sprite = fixture::HEADLESS;
}  // namespace

TEST_F(Sprite, InitializeShowsTheWholeImageAtTheOriginAndKeysNothing) {
    fixture::write_columns_bmp("wide.bmp", 200, 100);
    PLAIN_SPRITE sprite;
    // These fields are set beforehand, so the test shows which ones initialize resets and which it
    // leaves alone.
    sprite.x = 31.5f;
    sprite.y = -4.0f;
    sprite.x_rect = 480;
    sprite.y_rect = 9;
    sprite.w = 26.0f;
    sprite.h = 20.0f;
    sprite.initialize("wide.bmp");
    ASSERT_NE(sprite.ptr, nullptr);
    EXPECT_EQ(pixel(sprite.ptr, 123, 0), column_colour(123));
    EXPECT_EQ(sprite.x, 0.0f);
    EXPECT_EQ(sprite.y, 0.0f);
    EXPECT_EQ(sprite.x_rect, 0);
    EXPECT_EQ(sprite.y_rect, 0);
    EXPECT_EQ(sprite.w_rect, 200);
    EXPECT_EQ(sprite.h_rect, 100);
    EXPECT_EQ(sprite.w, 26.0f) << "w and h are the descendant's";
    EXPECT_EQ(sprite.h, 20.0f);
    EXPECT_FALSE(keyed(sprite.ptr));
}

TEST_F(Sprite, InitializeAgainReleasesTheImageItReplacesOnceAndReleaseFreesTheLast) {
    fixture::write_columns_bmp("first.bmp", 200, 100, 1);
    fixture::write_columns_bmp("second.bmp", 30, 40, 2);
    auto sprite = std::make_unique<PLAIN_SPRITE>();
    sprite->initialize("first.bmp");
    PIN first(sprite->ptr);
    sprite->initialize("second.bmp");
    EXPECT_EQ(first.released(), 1);
    EXPECT_EQ(pixel(sprite->ptr, 0, 0), column_colour(0, 2));
    EXPECT_EQ(sprite->w_rect, 30);
    EXPECT_EQ(sprite->h_rect, 40);

    PIN second(sprite->ptr);
    sprite.reset();
    EXPECT_EQ(second.released(), 1);
    // Still 1 after the reset, so the first image is not released a second time.
    EXPECT_EQ(first.released(), 1);
}

TEST_F(Sprite, InitialiseTextRendersWhiteAtTwentySixPoints) {
    fixture::install_font();
    PLAIN_SPRITE sprite;
    sprite.texte = "Score : 0";
    sprite.x = 5.0f;
    sprite.x_rect = 240;
    sprite.initialise_text("comic.ttf");
    ASSERT_NE(sprite.ptr, nullptr);
    ASSERT_NE(sprite.ttf_font, nullptr);
    ASSERT_NE(sprite.sdl_color, nullptr);
    EXPECT_EQ(sprite.text_size, 26);
    // The colour is read as bytes in SDL_Color's order: red, green, blue, then the unused byte,
    // which must be 0.
    const auto* colour = reinterpret_cast<const uint8_t*>(sprite.sdl_color);
    EXPECT_EQ(colour[0], 255);
    EXPECT_EQ(colour[1], 255);
    EXPECT_EQ(colour[2], 255);
    EXPECT_EQ(colour[3], 0);
    EXPECT_EQ(sprite.x, 0.0f);
    EXPECT_EQ(sprite.y, 0.0f);
    EXPECT_EQ(sprite.x_rect, 0);
    EXPECT_EQ(sprite.y_rect, 0);
    EXPECT_EQ(sprite.w_rect, sprite.ptr->w);
    EXPECT_EQ(sprite.h_rect, sprite.ptr->h);
    EXPECT_FALSE(keyed(sprite.ptr));
    EXPECT_EQ(sprite.texte, "Score : 0");
}

TEST_F(Sprite, ModifieTexteRendersAnewEachCallAndTheFrameFollows) {
    fixture::install_font();
    PLAIN_SPRITE sprite;
    sprite.texte = "Score : 0";
    sprite.initialise_text("comic.ttf");
    sprite.x = 3.0f;
    // This position is set after initialise_text, so the test shows modifie_texte keeps it.
    sprite.y = 4.0f;
    const int32_t short_width = sprite.w_rect;
    TTF_Font* font = sprite.ttf_font;
    SDL_Color* colour = sprite.sdl_color;

    PIN initial(sprite.ptr);
    // The longer text must release the first rendering once and widen the frame to the new
    // surface.
    sprite.modifie_texte("Score : 123456");
    EXPECT_EQ(initial.released(), 1);
    EXPECT_GT(sprite.w_rect, short_width);
    EXPECT_EQ(sprite.w_rect, sprite.ptr->w);
    EXPECT_EQ(sprite.h_rect, sprite.ptr->h);

    SDL_Surface* shown = sprite.ptr;
    PIN previous(shown);
    sprite.modifie_texte("Score : 123456");
    EXPECT_EQ(previous.released(), 1) << "the same text is rendered again all the same";
    EXPECT_NE(sprite.ptr, shown);
    // modifie_texte renders its argument without storing it: texte keeps "Score : 0". The font and
    // colour are reused, not recreated.
    EXPECT_EQ(sprite.texte, "Score : 0");
    EXPECT_EQ(sprite.x, 3.0f);
    EXPECT_EQ(sprite.y, 4.0f);
    EXPECT_EQ(sprite.x_rect, 0);
    EXPECT_EQ(sprite.y_rect, 0);
    EXPECT_EQ(sprite.ttf_font, font);
    EXPECT_EQ(sprite.sdl_color, colour);
}

TEST_F(Sprite, DrawsAtThePositionTruncatedTowardZero) {
    fixture::write_bmp("grid.bmp", 6, 6, grid_colour);
    PLAIN_SPRITE sprite;
    sprite.initialize("grid.bmp");
    const struct {
        float x, y;
        int first_x, first_y;  // screen point of the first pixel drawn
        int column, row;       // the image pixel that lands there
    } cases[] = {
        {12.9f, -3.7f, 12, 0, 0, 3},  // (12, -3): rounding would give 13, flooring row 4
        {-3.7f, 12.9f, 0, 12, 3, 0},
        {2147483904.0f, 0.0f, 256, 0, 0, 0},  // 2^31 + 256: beyond 32 bits, still its low 16
    };
    for (const auto& c : cases) {
        fixture::fill(screen, fixture::black);
        sprite.x = c.x;
        sprite.y = c.y;
        sprite.sprite_affiche(screen);
        EXPECT_EQ(pixel(screen, c.first_x, c.first_y), grid_colour(c.column, c.row)) << c.x;
        EXPECT_EQ(pixel(screen, c.first_x + 1, c.first_y + 1),
                  grid_colour(c.column + 1, c.row + 1));
        // Neighbours are checked only where one exists on screen; they must stay black, ruling out
        // a position one pixel further on.
        if (c.first_x > 0) {
            EXPECT_EQ(pixel(screen, c.first_x - 1, c.first_y), fixture::black);
        }
        if (c.first_y > 0) {
            EXPECT_EQ(pixel(screen, c.first_x, c.first_y - 1), fixture::black);
        }
    }
}

TEST_F(Sprite, TheFrameRectanglePicksItsColumns) {
    fixture::write_columns_bmp("sheet.bmp", 720, 94);
    PLAIN_SPRITE sprite;
    sprite.initialize("sheet.bmp");
    // x_rect 480 and w_rect 120 show image columns 480 to 599. The height stays the image's 94, so
    // rows 50 to 143 are drawn and row 144 is not.
    sprite.x_rect = 480;
    sprite.w_rect = 120;
    sprite.x = 100.0f;
    sprite.y = 50.0f;
    sprite.sprite_affiche(screen);
    for (int column = 0; column < 120; ++column) {
        ASSERT_EQ(pixel(screen, 100 + column, 50), column_colour(480 + column)) << column;
        ASSERT_EQ(pixel(screen, 100 + column, 143), column_colour(480 + column)) << column;
    }
    EXPECT_EQ(pixel(screen, 99, 50), fixture::black);
    EXPECT_EQ(pixel(screen, 220, 50), fixture::black);
    EXPECT_EQ(pixel(screen, 100, 144), fixture::black);
}

TEST_F(Sprite, MagentaIsTransparentOnlyOnceKeyed) {
    fixture::write_bmp("spots.bmp", 20, 4,
                       [](int x, int) { return x % 3 == 0 ? fixture::magenta : column_colour(x); });
    PLAIN_SPRITE sprite;
    sprite.initialize("spots.bmp");
    sprite.x = 10.0f;
    // The same sprite is drawn twice: unkeyed it shows magenta, keyed it lets the grey fill
    // through.
    for (bool keyed_sprite : {false, true}) {
        if (keyed_sprite) {
            sprite.set_transparency();
        }
        fixture::fill(screen, fixture::grey);
        sprite.sprite_affiche(screen);
        for (int column = 0; column < 20; ++column) {
            const auto expected = column % 3 != 0 ? column_colour(column)
                                  : keyed_sprite  ? fixture::grey
                                                  : fixture::magenta;
            EXPECT_EQ(pixel(screen, 10 + column, 2), expected)
                << "column " << column << (keyed_sprite ? " keyed" : " unkeyed");
        }
    }
}

TEST(SpriteCollision, TheCornersOfTheTestersBoxAgainstTheOthersShrunkBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The other's box is shrunk to x from other_x + 25 to other_x + w_rect - 15, and y from
    // other_y + 10 to other_y + h_rect - 20: here (625, 240) to (810, 360). A hit needs some
    // corner of the tester strictly inside, so 599 + 26 = 625 lands on the bound and misses. NaN
    // fails every comparison.
    const struct {
        const char* label;
        float x, y, w, h;        // the tester
        float other_x, other_y;  // the other
        int32_t other_w_rect, other_h_rect;
        bool hit;
    } cases[] = {
        {"top-right corner just inside", 600, 300, 26, 20, 600, 230, 225, 150, true},
        {"right edge on the left bound", 599, 300, 26, 20, 600, 230, 225, 150, false},
        {"left edge just inside the right bound", 809, 300, 26, 20, 600, 230, 225, 150, true},
        {"left edge on the right bound", 810, 300, 26, 20, 600, 230, 225, 150, false},
        {"bottom edge on the top bound", 700, 220, 26, 20, 600, 230, 225, 150, false},
        {"bottom edge just below the top bound", 700, 220.5f, 26, 20, 600, 230, 225, 150, true},
        {"top edge on the bottom bound", 700, 360, 26, 20, 600, 230, 225, 150, false},
        {"deep inside", 700, 300, 26, 20, 600, 230, 225, 150, true},
        // Each corner alone just inside, at the inner box's far corner from it, then on a bound.
        {"only the top-left inside", 809, 359, 26, 20, 600, 230, 225, 150, true},
        {"only the top-left, on the right bound", 810, 359, 26, 20, 600, 230, 225, 150, false},
        {"only the top-right inside", 600, 359, 26, 20, 600, 230, 225, 150, true},
        {"only the top-right, on the left bound", 599, 359, 26, 20, 600, 230, 225, 150, false},
        {"only the bottom-right inside", 600, 221, 26, 20, 600, 230, 225, 150, true},
        {"only the bottom-right, on the top bound", 600, 220, 26, 20, 600, 230, 225, 150, false},
        {"only the bottom-left inside", 809, 221, 26, 20, 600, 230, 225, 150, true},
        {"only the bottom-left, on the top bound", 809, 220, 26, 20, 600, 230, 225, 150, false},
        {"box enclosing the inner box", 610, 235, 210, 130, 600, 230, 225, 150, false},
        {"a point inside", 700, 300, 0, 0, 600, 230, 225, 150, true},
        {"a point on the left bound", 625, 300, 0, 0, 600, 230, 225, 150, false},
        {"a point just inside the corner", 625.5f, 240.5f, 0, 0, 600, 230, 225, 150, true},
        {"NaN x", nan, 300, 26, 20, 600, 230, 225, 150, false},
        {"NaN y", 700, nan, 26, 20, 600, 230, 225, 150, false},
        {"NaN on the other", 700, 300, 26, 20, nan, 230, 225, 150, false},
    };
    for (const auto& c : cases) {
        PLAIN_SPRITE tester;
        tester.x = c.x;
        tester.y = c.y;
        tester.w = c.w;
        tester.h = c.h;
        PLAIN_SPRITE other;
        other.x = c.other_x;
        other.y = c.other_y;
        other.w_rect = c.other_w_rect;
        other.h_rect = c.other_h_rect;
        EXPECT_EQ(tester.mr_collision(other), c.hit) << c.label;
    }
}

TEST(SpriteCollision, ANarrowOrLowOtherIsNeverHit) {
    // Shrunk by 25 + 15 across and 10 + 20 down, such a box has no inside left.
    const struct {
        int32_t w_rect, h_rect;
        bool can_be_hit;
    } others[] = {{40, 150, false}, {225, 30, false}, {41, 150, true}, {225, 31, true}};
    for (const auto& o : others) {
        PLAIN_SPRITE other;
        other.x = 600.0f;
        other.y = 230.0f;
        other.w_rect = o.w_rect;
        other.h_rect = o.h_rect;
        bool hit = false;
        // Quarter-pixel steps are exact in float at these sizes, so points such as 625.25, just
        // past a bound, are tried.
        for (float x = 560.0f; x < 840.0f; x += 0.25f) {
            for (float y = 200.0f; y < 400.0f; y += 0.25f) {
                PLAIN_SPRITE shot;
                shot.x = x;
                shot.y = y;
                shot.w = 26.0f;
                shot.h = 20.0f;
                hit = hit || shot.mr_collision(other);
            }
        }
        EXPECT_EQ(hit, o.can_be_hit) << o.w_rect << " x " << o.h_rect;
    }
}

TEST_F(Sprite, AMissingOrCorruptFileFailsNamingIt) {
    // A file starting with "BM" but holding no bitmap, and a comic.ttf that is no font; this test
    // installs no real font.
    fixture::write_file("scribble.bmp", "BM but not really a bitmap");
    fixture::write_file("comic.ttf", "not a font at all");
    const struct {
        const char* file;
        std::function<void(PLAIN_SPRITE&)> load;
    } cases[] = {
        {"absent.bmp", [](PLAIN_SPRITE& s) { s.initialize("absent.bmp"); }},
        {"scribble.bmp", [](PLAIN_SPRITE& s) { s.initialize("scribble.bmp"); }},
        {"absent.ttf", [](PLAIN_SPRITE& s) { s.initialise_text("absent.ttf"); }},
        {"comic.ttf", [](PLAIN_SPRITE& s) { s.initialise_text("comic.ttf"); }},
    };
    for (const auto& c : cases) {
        PLAIN_SPRITE sprite;
        sprite.texte = "Score : 0";
        const std::string message = failure_of([&] { c.load(sprite); });
        EXPECT_NE(message.find(std::string("\"") + c.file + "\""), std::string::npos)
            << c.file << ": " << message;
        // A failed load must leave the sprite holding no surface.
        EXPECT_EQ(sprite.ptr, nullptr);
    }
}

TEST_F(Sprite, ARenderingThatFailsIsAFailureNotANullSurface) {
    fixture::install_font();
    PLAIN_SPRITE sprite;
    sprite.texte = "Score : 0";
    sprite.initialise_text("comic.ttf");
    EXPECT_THROW(sprite.modifie_texte(""), FAILURE) << "SDL_ttf renders no empty text";
    // After the throw the sprite still has a surface, so it is never left holding null.
    ASSERT_NE(sprite.ptr, nullptr);
}

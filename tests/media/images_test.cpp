// The media layer's images: loading, the rectangle and surface fields, blitting through a
// frame rectangle with clipping, and the magenta colour key, read on the dummy screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "media/handles.h"
#include "media/headless.h"
#include "media/rapper.h"

namespace {
using fixture::column_colour;
using fixture::HEADLESS;
using fixture::pixel;

// A plain copy of SDL_Rect's four fields, which gtest can compare and print. It keeps SDL's types:
// signed 16-bit position, unsigned 16-bit size.
struct RECT_FIELDS {
    int16_t x;
    int16_t y;
    uint16_t w;
    uint16_t h;
};

RECT_FIELDS fields(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// Together with operator<< below, this lets EXPECT_EQ compare two rectangles and print a mismatch
// as "(x, y, w, h)".
bool operator==(const RECT_FIELDS& a, const RECT_FIELDS& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::ostream& operator<<(std::ostream& out, const RECT_FIELDS& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

// Builds a rectangle with the wrapper's allocator and setters rather than an SDL_Rect literal, so
// every blit test also goes through them. The pointer handed to a blit comes from get().
RAPPER::RECORD_HANDLE<SDL_Rect> rect(int16_t x, int16_t y, uint16_t w, uint16_t h) {
    auto record = RAPPER::allocate_record<SDL_Rect>(RAPPER::sizeof_sdl_rect());
    RAPPER::set_x_from_sdl_rect(record.get(), x);
    RAPPER::set_y_from_sdl_rect(record.get(), y);
    RAPPER::set_w_from_sdl_rect(record.get(), w);
    RAPPER::set_h_from_sdl_rect(record.get(), h);
    return record;
}

using Images = HEADLESS;
}  // namespace

// The rectangle must be 8 bytes, four 16-bit fields, since allocate_record sizes every rectangle
// from this value.
TEST(ImageConstants, HoldTheLibraryValues) {
    EXPECT_EQ(RAPPER::sdl_srccolorkey(), 4096u);
    EXPECT_EQ(RAPPER::sizeof_sdl_rect(), 8);
}

// Each case starts from {1, 2, 3, 4} and sets one field, and the expected record differs from the
// start only there. A setter that writes the wrong field or spills into a neighbour therefore
// fails. The values sit at the edges: negative positions for the signed fields and 65535, the
// largest unsigned 16-bit value, for the width.
TEST(RectangleSetters, EachTouchesOneField) {
    const struct {
        void (*set)(SDL_Rect*, int32_t);
        int32_t value;
        RECT_FIELDS expected;
    } cases[] = {
        {[](SDL_Rect* r, int32_t v) { RAPPER::set_x_from_sdl_rect(r, static_cast<int16_t>(v)); },
         -225,
         {-225, 2, 3, 4}},
        {[](SDL_Rect* r, int32_t v) { RAPPER::set_y_from_sdl_rect(r, static_cast<int16_t>(v)); },
         -3,
         {1, -3, 3, 4}},
        {[](SDL_Rect* r, int32_t v) { RAPPER::set_w_from_sdl_rect(r, static_cast<uint16_t>(v)); },
         65535,
         {1, 2, 65535, 4}},
        {[](SDL_Rect* r, int32_t v) { RAPPER::set_h_from_sdl_rect(r, static_cast<uint16_t>(v)); },
         130,
         {1, 2, 3, 130}},
    };
    // A fresh record for each case keeps one setter's write from carrying over into the next case.
    for (const auto& c : cases) {
        SDL_Rect record{1, 2, 3, 4};
        c.set(&record, c.value);
        EXPECT_EQ(fields(record), c.expected) << "value " << c.value;
    }
}

// On a 1920 by 94 sheet of column colours, pixel 1234 must have column 1234's colour, which shows
// the loaded pixels sit in their columns without a shift.
TEST_F(Images, ALoadedBmpGivesItsSizeAndFormat) {
    fixture::write_columns_bmp("sheet.bmp", 1920, 94);
    SDL_Surface* sheet = RAPPER::sdl_loadbmp("sheet.bmp");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(RAPPER::get_w_from_sdl_surface(sheet), 1920);
    EXPECT_EQ(RAPPER::get_h_from_sdl_surface(sheet), 94);
    EXPECT_EQ(RAPPER::get_format_from_sdl_surface(sheet), sheet->format);
    EXPECT_EQ(pixel(sheet, 1234, 50), column_colour(1234));

    // The size setters write the surface's own w and h. The loaded size is put back before
    // sdl_freesurface.
    RAPPER::set_w_from_sdl_surface(sheet, 17);
    RAPPER::set_h_from_sdl_surface(sheet, 9);
    EXPECT_EQ(sheet->w, 17);
    EXPECT_EQ(sheet->h, 9);
    RAPPER::set_w_from_sdl_surface(sheet, 1920);
    RAPPER::set_h_from_sdl_surface(sheet, 94);
    RAPPER::sdl_freesurface(sheet);
}

// A missing file and a file that is not a BMP must both give null, print nothing on either stream,
// and leave as many descriptors open as before. That last check means a failed load closes any
// file it opened.
TEST_F(Images, AMissingOrNonBmpFileLoadsAsNullAndIsClosedAgain) {
    fixture::write_file("notes.bmp", "this is not a picture\n");
    for (const char* name : {"nowhere.bmp", "notes.bmp"}) {
        // Counting again for each name, just before its load, means the comparison sees only what
        // that load left open.
        const int descriptors = fixture::open_descriptors();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RAPPER::sdl_loadbmp(name), nullptr) << name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_EQ(fixture::open_descriptors(), descriptors) << name << " left open";
    }
}

// The source frame is sheet columns 120 to 239, all 94 rows. The destination's w and h start at 0
// and the blit writes back the rectangle it drew, so it reads (100, 50, 120, 94) afterwards.
TEST_F(Images, ABlitCopiesTheFrameToTheDestinationPointAndClipsAtTheEdges) {
    fixture::write_columns_bmp("sheet.bmp", 720, 94);
    SDL_Surface* sheet = RAPPER::sdl_loadbmp("sheet.bmp");
    ASSERT_NE(sheet, nullptr);

    auto source = rect(120, 0, 120, 94);
    auto destination = rect(100, 50, 0, 0);
    EXPECT_EQ(RAPPER::sdl_blitsurface(sheet, source.get(), screen, destination.get()), 0);
    EXPECT_EQ(fields(*destination), (RECT_FIELDS{100, 50, 120, 94})) << "the rectangle drawn";
    // Rows 50 and 143 are the first and last drawn rows (50 + 94 - 1 = 143), and screen column 100
    // + c must show sheet column 120 + c.
    for (int column = 0; column < 120; ++column) {
        EXPECT_EQ(pixel(screen, 100 + column, 50), column_colour(120 + column));
        EXPECT_EQ(pixel(screen, 100 + column, 143), column_colour(120 + column));
    }
    // One pixel past each edge must still be black: 99 on the left, 220 on the right, 49 above and
    // 144 below.
    EXPECT_EQ(pixel(screen, 99, 50), fixture::black);
    EXPECT_EQ(pixel(screen, 220, 50), fixture::black);
    EXPECT_EQ(pixel(screen, 150, 49), fixture::black);
    EXPECT_EQ(pixel(screen, 150, 144), fixture::black);

    fixture::fill(screen, fixture::black);
    // At x = -60 the first 60 of the frame's 120 columns fall left of the screen. The rectangle
    // comes back as x 0, width 60, and screen column 0 shows sheet column 120 + 60 = 180.
    auto clipped = rect(-60, 300, 0, 0);
    EXPECT_EQ(RAPPER::sdl_blitsurface(sheet, source.get(), screen, clipped.get()), 0);
    EXPECT_EQ(fields(*clipped), (RECT_FIELDS{0, 300, 60, 94}));
    EXPECT_EQ(pixel(screen, 0, 300), column_colour(180)) << "first column right of the edge";
    EXPECT_EQ(pixel(screen, 59, 300), column_colour(239));
    EXPECT_EQ(pixel(screen, 60, 300), fixture::black);

    fixture::fill(screen, fixture::black);
    // A destination off the window still returns 0 and writes back an empty rectangle. Comparing
    // against this snapshot shows that no pixel changed.
    const auto before = fixture::snapshot(screen);
    auto outside = rect(900, 300, 0, 0);
    EXPECT_EQ(RAPPER::sdl_blitsurface(sheet, source.get(), screen, outside.get()), 0);
    EXPECT_EQ(outside->w, 0);
    EXPECT_EQ(outside->h, 0);
    EXPECT_TRUE(fixture::snapshot(screen) == before) << "nothing drawn right of the window";

    RAPPER::sdl_freesurface(sheet);
}

TEST_F(Images, TheMagentaKeyLeavesMagentaOutAndCopiesTheRest) {
    // Every other pixel magenta, the others telling their column.
    fixture::write_bmp("keyed.bmp", 40, 10, [](int x, int y) {
        // The pattern is a checkerboard, so every row and every column mixes keyed and kept
        // pixels.
        return (x + y) % 2 == 0 ? fixture::magenta : column_colour(x);
    });
    SDL_Surface* image = RAPPER::sdl_loadbmp("keyed.bmp");
    ASSERT_NE(image, nullptr);
    SDL_PixelFormat* format = RAPPER::get_format_from_sdl_surface(image);
    // The key is mapped through the image's own format, the form its pixels are compared in, and
    // is checked against SDL_MapRGB directly.
    const uint32_t key = RAPPER::sdl_maprgb(format, 255, 0, 255);
    EXPECT_EQ(key, SDL_MapRGB(format, 255, 0, 255));
    EXPECT_EQ(RAPPER::sdl_setcolorkey(image, RAPPER::sdl_srccolorkey(), key), 0);

    // Filling with grey first means a keyed pixel shows grey, which cannot be confused with black
    // or with a drawn colour.
    fixture::fill(screen, fixture::grey);
    auto source = rect(0, 0, 40, 10);
    auto destination = rect(10, 20, 0, 0);
    RAPPER::sdl_blitsurface(image, source.get(), screen, destination.get());
    // ASSERT stops at the first wrong pixel instead of reporting up to 400 of them (40 by 10).
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            const auto expected = (x + y) % 2 == 0 ? fixture::grey : column_colour(x);
            ASSERT_EQ(pixel(screen, 10 + x, 20 + y), expected) << x << ", " << y;
        }
    }
    RAPPER::sdl_freesurface(image);
}

/*
 * Implements the shared fixture for the media and sprite tests: fixture files written into a
 * scratch working directory, pixel reads that decode whatever format a surface has, and a pin that
 * keeps a surface readable while the code under test releases it. HEADLESS::SetUp starts SDL video
 * and SDL_ttf, opens the 840 x 640 x 32 software window, paints it black and drains the event
 * queue, and TearDown stops SDL_ttf and SDL in the reverse order. SCRATCH_DIR is a member of
 * HEADLESS, so the directory exists before SetUp runs and is removed only when the fixture is
 * destroyed, after TearDown.
 */
#include "media/headless.h"

#include <SDL_ttf.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <ostream>

namespace fs = std::filesystem;

namespace fixture {
namespace {
constexpr int window_width = 840;
constexpr int window_height = 640;
constexpr int window_bpp = 32;
constexpr int extra_references = 2;  // two, so that even a double free leaves it readable
constexpr const char* system_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads one pixel's raw value, using the surface's bytes per pixel and its pitch, since rows may
// be padded. Three-byte pixels are assembled low byte first. The caller must hold the surface lock
// and keep x and y inside the surface, because nothing here checks them.
uint32_t raw_pixel(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    const int bytes = surface->format->BytesPerPixel;
    const uint8_t* at = row + x * bytes;
    switch (bytes) {
        case 1:
            return *at;
        case 2:
            return *reinterpret_cast<const uint16_t*>(at);
        case 3:
            return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16);
        default:
            return *reinterpret_cast<const uint32_t*>(at);
    }
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const RGB& colour) {
    return out << "(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

// Column 300 with tag 7 gives (44, 1, 7), because 300 & 0xFF is 44 and 300 >> 8 is 1.
RGB column_colour(int column, uint8_t tag) {
    return RGB{static_cast<uint8_t>(column & 0xFF), static_cast<uint8_t>(column >> 8), tag};
}

void write_bmp(const std::string& name, int width, int height,
               const std::function<RGB(int, int)>& paint) {
    // The explicit 32-bit masks make every pixel one uint32_t word, so a row can be filled as an
    // array once its start is found through the pitch.
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000,
                                              0x0000FF00, 0x000000FF, 0);
    ASSERT_NE(image, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < width; ++x) {
            const RGB colour = paint(x, y);
            row[x] = SDL_MapRGB(image->format, colour.r, colour.g, colour.b);
        }
    }
    // The surface is freed before the check, because a failing ASSERT returns from this function
    // at once and would otherwise leave the surface unfreed.
    const int saved = SDL_SaveBMP(image, name.c_str());
    SDL_FreeSurface(image);
    ASSERT_EQ(saved, 0) << SDL_GetError();
}

void write_columns_bmp(const std::string& name, int width, int height, uint8_t tag) {
    write_bmp(name, width, height, [tag](int x, int) { return column_colour(x, tag); });
}

void write_file(const std::string& name, const std::string& contents) {
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // contents are on disk when the call returns.
    std::ofstream(name, std::ios::binary) << contents;
}

void install_font(const std::string& name) {
    // Overwriting lets a test install the font again under the same name without an exception.
    fs::copy_file(system_font, name, fs::copy_options::overwrite_existing);
}

RGB pixel(SDL_Surface* surface, int x, int y) {
    RGB colour;
    // The lock is taken around the raw read, because SDL only guarantees that the pixels pointer
    // is valid while a surface that needs locking is locked.
    SDL_LockSurface(surface);
    SDL_GetRGB(raw_pixel(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b);
    SDL_UnlockSurface(surface);
    return colour;
}

uint8_t alpha(SDL_Surface* surface, int x, int y) {
    RGB colour;
    uint8_t a = 0;
    SDL_LockSurface(surface);
    SDL_GetRGBA(raw_pixel(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b, &a);
    SDL_UnlockSurface(surface);
    return a;
}

void fill(SDL_Surface* surface, RGB colour) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

std::vector<uint32_t> snapshot(SDL_Surface* surface) {
    std::vector<uint32_t> pixels;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            pixels.push_back(raw_pixel(surface, x, y));
        }
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

int open_descriptors() {
    // Counts the entries of /proc/self/fd, which exists only on Linux. The iterator holds a
    // descriptor of its own while it counts, but it does so in every count, so a before-and-after
    // comparison is unaffected.
    const auto entries = fs::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
}

// Raises the reference count by two and records the result. For example, a count of 1 becomes 3;
// one release by the game brings it to 2, and released() then gives 3 - 2 = 1.
PIN::PIN(SDL_Surface* pinned) : surface(pinned), pinned_count(pinned->refcount + extra_references) {
    surface->refcount = pinned_count;
}

PIN::~PIN() {
    // Gives back at most two references, and never more than the count that is left, so that the
    // destructor never frees the surface more times than it still has references.
    const int ours = std::min(extra_references, surface->refcount);
    for (int i = 0; i < ours; ++i) {
        SDL_FreeSurface(surface);
    }
}

int PIN::released() const { return pinned_count - surface->refcount; }

SCRATCH_DIR::SCRATCH_DIR() : previous(fs::current_path()) {
    std::string name = (fs::temp_directory_path() / "grimvale-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the writable buffer that
    // name.data() provides.
    path = mkdtemp(name.data());
    fs::current_path(path);
}

SCRATCH_DIR::~SCRATCH_DIR() {
    // The previous directory is restored first, so the scratch directory is no longer the working
    // directory when it is deleted.
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void HEADLESS::SetUp() {
    // A failing ASSERT here stops the test before its body runs. Video is started before SDL_ttf
    // and before the window is opened.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    screen = SDL_SetVideoMode(window_width, window_height, window_bpp, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    fill(screen, black);
    SDL_Event pending;
    // Drains every queued event, so that a test sees only the events it pushes itself.
    while (SDL_PollEvent(&pending) == 1) {
    }
}

void HEADLESS::TearDown() {
    TTF_Quit();
    SDL_Quit();
}

}  // namespace fixture

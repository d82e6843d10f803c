#pragma once
// What the media and sprite tests share: SDL on its dummy driver with the game's 840 x 640 x 32
// window, a scratch working directory holding the few fixture files a test writes itself
// (the game opens its data by bare name), and pixel reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

struct RGB {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const RGB& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const RGB& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const RGB& colour);

constexpr RGB magenta{255, 0, 255};
constexpr RGB black{0, 0, 0};
constexpr RGB grey{90, 90, 90};

// A colour that tells the column it was painted in (up to 65535) and a tag; never magenta.
RGB column_colour(int column, uint8_t tag = 7);

// Writes a BMP of the given size into the working directory, pixel (x, y) painted paint(x, y).
void write_bmp(const std::string& name, int width, int height,
               const std::function<RGB(int, int)>& paint);
// A BMP whose every pixel is column_colour(its column, tag).
void write_columns_bmp(const std::string& name, int width, int height, uint8_t tag = 7);
void write_file(const std::string& name, const std::string& contents);
// DejaVu Sans, under the name the game opens.
void install_font(const std::string& name = "comic.ttf");

RGB pixel(SDL_Surface* surface, int x, int y);
uint8_t alpha(SDL_Surface* surface, int x, int y);
void fill(SDL_Surface* surface, RGB colour);
// Every pixel of a surface, for before-and-after comparisons.
std::vector<uint32_t> snapshot(SDL_Surface* surface);
int open_descriptors();

// Holds extra references on a surface so that a release by the code under test leaves it
// readable: released() tells how many times it was freed since the pin.
class PIN {
public:
    explicit PIN(SDL_Surface* surface);
    ~PIN();
    PIN(const PIN&) = delete;
    PIN& operator=(const PIN&) = delete;
    int released() const;

private:
    SDL_Surface* surface;
    int pinned_count;
};

// A fresh directory, made the working directory for the test's lifetime.
class SCRATCH_DIR {
public:
    SCRATCH_DIR();
    ~SCRATCH_DIR();
    SCRATCH_DIR(const SCRATCH_DIR&) = delete;
    SCRATCH_DIR& operator=(const SCRATCH_DIR&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

// SDL video and SDL_ttf started, the window open and black, the event queue empty, and a
// scratch working directory.
class HEADLESS : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SCRATCH_DIR scratch;
    SDL_Surface* screen = nullptr;
};

}  // namespace fixture

// The font of data/, and the generator that makes the rest of data/ the same every time.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The files the generator writes: the test below compares each one with the copy of the same name
// in the working directory, and remove_all deletes only these.
const char* const generated[] = {"background.bmp",      "enemy1.bmp",         "projectile1.bmp",
                                 "projectile2.bmp",     "korvikanimation.bmp", "korvikanimation2.bmp",
                                 "korviksaute.bmp",     "korviksaute2.bmp",    "music.wav",
                                 "pew.wav"};

std::vector<char> bytes_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file; a missing file gives an empty vector, which the caller checks for.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A fresh directory filled by one run of the generator.
std::string generate() {
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array; it returns the
    // array, or null on failure.
    char pattern[] = "/tmp/grimvale_data_XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (directory == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return "";
    }
    // The generator is the program named by GRIMVALE_ASSETS, given the output directory as its one
    // argument.
    const std::string command = std::string(GRIMVALE_ASSETS) + " " + directory;
    // A non-zero exit is recorded, but the directory is still returned, so the later comparisons
    // report which files came out wrong.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return directory;
}

void remove_all(const std::string& directory) {
    for (const char* name : generated) {
        std::remove((directory + "/" + name).c_str());
    }
    // rmdir succeeds only on an empty directory, so a file the generator wrote beyond the listed
    // ones leaves the directory behind.
    rmdir(directory.c_str());
}
}  // namespace

TEST(FONT, OpensAtTheScoresSizeAndRendersTheScoreLine) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // Opens the font by relative name at 26 points, as TEXTE::make and the sprite's font size do.
    TTF_Font* font = TTF_OpenFont("comic.ttf", 26);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const SDL_Color white{255, 255, 255, 0};
    SDL_Surface* text = TTF_RenderText_Blended(font, "Score : 1234", white);
    ASSERT_NE(text, nullptr) << TTF_GetError();
    // A width over 100 pixels for the twelve characters, and a height of at least the point size,
    // rule out an empty render.
    EXPECT_GT(text->w, 100);
    EXPECT_GE(text->h, 26);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(GENERATOR, MakesTheSameBytesEveryTimeAndDataHoldsThem) {
    const std::string first = generate();
    const std::string second = generate();
    // Two separate runs must agree byte for byte, and each output must also equal the copy read
    // from the working directory.
    ASSERT_FALSE(first.empty() || second.empty());
    for (const char* name : generated) {
        const std::vector<char> a = bytes_of(first + "/" + name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, bytes_of(second + "/" + name)) << name;
        EXPECT_EQ(a, bytes_of(name)) << name << " in data/ is not what the generator makes";
    }
    remove_all(first);
    remove_all(second);
}

TEST(GENERATOR, RefusesADirectoryItCannotWriteIn) {
    // A path under a missing directory cannot be written to; the generator's error text is
    // discarded and only its exit status is checked.
    const std::string command = std::string(GRIMVALE_ASSETS) + " /nonexistent/grimvale 2>/dev/null";
    const int status = std::system(command.c_str());
    // system returns a wait status; WIFEXITED rules out an end by signal before the exit code is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Only the media layer may include SDL, SDL_mixer or SDL_ttf headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {
// Matches an include line, with any spacing around the hash, whose bracketed or quoted name starts
// with SDL, which also catches SDL_mixer, SDL_ttf and the SDL/ folder; a commented-out include
// starting with // does not match.
const std::regex library_include(R"(^\s*#\s*include\s*[<"](SDL|SDL_mixer|SDL_ttf|SDL/)[^>"]*[>"])");
}

TEST(Architecture, OnlyTheMediaLayerIncludesTheMediaLibraries) {
    std::string offenders;
    // These top-level folders are scanned under the root given by GRIMVALE_SOURCE_DIR; media/ is
    // the one left out.
    for (const char* folder : {"support", "sound", "sprites", "game", "report"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GRIMVALE_SOURCE_DIR) / folder)) {
            std::ifstream file(entry.path());
            std::string line;
            // Lines are counted from 1, so each offender is reported as path:line: text.
            for (int number = 1; std::getline(file, line); ++number) {
                if (std::regex_search(line, library_include)) {
                    offenders += entry.path().string() + ":" + std::to_string(number) + ": " + line + "\n";
                }
            }
        }
    }
    // Comparing against an empty string makes a failure print all the offending lines at once.
    EXPECT_EQ(offenders, "") << "these files include a media library outside media/";
}

TEST(Architecture, TheCheckSeesAnSdlInclude) {
    // Guards the pattern itself: a check that matches nothing would always pass.
    EXPECT_TRUE(std::regex_search("#include <SDL.h>", library_include));
    EXPECT_TRUE(std::regex_search("#include \"SDL_mixer.h\"", library_include));
    EXPECT_TRUE(std::regex_search("  # include <SDL/SDL_ttf.h>", library_include));
    EXPECT_FALSE(std::regex_search("#include \"sprites/sprite.h\"", library_include));
}

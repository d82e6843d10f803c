// Writes the game's pictures and sounds into a data directory, or a contact sheet of every
// picture for review. Same program, same bytes: nothing depends on time or chance.
#include <iostream>
#include <string>

#include "support/failure.h"
#include "tools/bmp_file.h"
#include "tools/bolt_artist.h"
#include "tools/composer.h"
#include "tools/contact_sheet.h"
#include "tools/creature_artist.h"
#include "tools/hero_artist.h"
#include "tools/scenery_artist.h"
#include "tools/wav_file.h"

namespace {
// Printed on bad arguments, followed by exit status 2.
const char* const usage =
    "usage: grimvale_assets <data-directory>\n"
    "       grimvale_assets --contact-sheet <file.bmp>\n"
    "The contact sheet shows, top to bottom: the right and left walking sheets, the right and\n"
    "left jumping sheets, the creature, the bolts (also enlarged) and a whole jump at the\n"
    "heights the game draws it, then a mock scene over the background.\n";

void write_data(const std::string& directory) {
    ROUTINE r("grimvale_assets.write_data");
    // Names are joined to the directory with a slash, using the directory exactly as given.
    const auto path = [&](const char* name) { return directory + "/" + name; };
    // One hero artist serves all four hero sheets; each left sheet is rebuilt from the right one
    // inside HERO_ARTIST.
    const HERO_ARTIST hero;
    BMP_FILE::write(SCENERY_ARTIST().scenery(), path("background.bmp"));
    BMP_FILE::write(CREATURE_ARTIST().creature(), path("enemy1.bmp"));
    BMP_FILE::write(BOLT_ARTIST().flying_right(), path("projectile1.bmp"));
    BMP_FILE::write(BOLT_ARTIST().flying_left(), path("projectile2.bmp"));
    BMP_FILE::write(hero.walking_right(), path("korvikanimation.bmp"));
    BMP_FILE::write(hero.walking_left(), path("korvikanimation2.bmp"));
    BMP_FILE::write(hero.jumping_right(), path("korviksaute.bmp"));
    BMP_FILE::write(hero.jumping_left(), path("korviksaute2.bmp"));
    const COMPOSER composer;
    WAV_FILE::write(composer.music(), path("music.wav"));
    WAV_FILE::write(composer.pew(), path("pew.wav"));
}
}  // namespace

int main(int argc, char** argv) {
    try {
        // The flag must come first and be followed by exactly one file name.
        if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
            CONTACT_SHEET().write(argv[2]);
        } else if (argc == 2 && argv[1][0] != '-') {
            write_data(argv[1]);
        } else {
            std::cerr << usage;
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << failure_report(e.what());
        return 1;
    }
    return 0;
}

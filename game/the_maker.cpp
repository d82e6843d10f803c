#include "game/the_maker.h"

#include "support/failure.h"

void THE_MAKER::make() {
    ROUTINE routine("THE_MAKER.make");
    scene = std::make_unique<AFFICHER>();
    scene->make();
    MEMORY().full_collect();  // what the end of the game let go, the report's socket among it
    RAPPER::ttf_quit();
    RAPPER::sdl_quit();
}

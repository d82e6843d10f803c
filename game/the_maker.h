#pragma once
#include <memory>

#include "game/afficher.h"

// The program's entry: runs the game, then shuts SDL_ttf and SDL down. It keeps holding the
// scene, which is released only as the process exits.
class THE_MAKER {
public:
    std::unique_ptr<AFFICHER> scene;

    void make();
};

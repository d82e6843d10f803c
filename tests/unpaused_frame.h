#pragma once
// A frame of the game but for its 1 ms pause, for the long play and the benchmark, which run
// frames as fast as they go.
#include "game/afficher.h"
#include "support/failure.h"

inline void unpaused_frame(AFFICHER& scene, QUIT_REQUEST& quit) {
    ROUTINE routine("AFFICHER.frame");
    scene.frame_steps(quit);
    scene.flip_and_release();
}

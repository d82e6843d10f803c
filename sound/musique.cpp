/*
 * Opens the device before the load, because the loader refuses every file while the device is
 * closed.
 */
#include "sound/musique.h"

namespace {
// The chunk plays once, plus this many repeats.
constexpr int32_t music_repeats = 9999;
}

void MUSIQUE::make() {
    open_audio();
    initialise_son("music.wav");
    play_son(music_repeats);
}

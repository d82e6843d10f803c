#pragma once
#include "sound/sound_manager.h"

// The background music: opens the device and plays "music.wav" over and over.
class MUSIQUE : public SOUND_MANAGER {
public:
    void make();
};

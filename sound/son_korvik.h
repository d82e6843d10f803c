#pragma once
#include "sound/sound_manager.h"

// A shot's own sound, "pew.wav"; the shot plays it.
class SON_KORVIK : public SOUND_MANAGER {
public:
    void make();
};

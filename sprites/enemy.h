#pragma once
#include <cstdint>

#include "sprites/sprite.h"

// The flying enemy: from right to left along a sine curve, 10 pixels every 7 frames. Its
// make also serves as the respawn, on the same object.
class ENEMY : public SPRITE {
public:
    int32_t count = 0;  // frames since the last move

    void make();
    void mouvement_mouche();
};

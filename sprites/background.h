#pragma once
#include "sprites/sprite.h"

// The picture drawn first in every frame, whole, at the window's top-left corner.
class BACKGROUND : public SPRITE {
public:
    void make();
};

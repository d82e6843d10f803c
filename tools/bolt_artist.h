#pragma once
// The hero's shot: a crackling bolt the size of its hit box, head first in its direction.
#include "tools/canvas.h"

class BOLT_ARTIST {
public:
    static constexpr int width = 26;
    static constexpr int height = 20;

    CANVAS flying_right() const;
    CANVAS flying_left() const;
};

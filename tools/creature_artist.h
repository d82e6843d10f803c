#pragma once
// The grim bat that haunts the vale: wings spread, face turned the way it flies (left),
// its body and wings filling the box that the hero's bolts hit.
#include "tools/canvas.h"

class CREATURE_ARTIST {
public:
    static constexpr int width = 225;
    static constexpr int height = 150;

    CANVAS creature() const;

private:
    static void wing(CANVAS& art, bool left);
    static void body(CANVAS& art);
    static void face(CANVAS& art);
};

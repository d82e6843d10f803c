#pragma once
// The vale at dusk, the whole window: sky with the moon, a ruined keep on the far hills,
// dark woods and graves, and the ground the hero walks on.
#include "tools/canvas.h"

class SCENERY_ARTIST {
public:
    static constexpr int width = 840;
    static constexpr int height = 640;
    // The hero's feet stand on this row: his 94-pixel frame is drawn at y 342.
    static constexpr int ground_surface = 436;

    CANVAS scenery() const;

private:
    static void sky(CANVAS& art);
    static void stars(CANVAS& art);
    static void moon(CANVAS& art);
    static void far_hills(CANVAS& art);
    static void keep(CANVAS& art);
    static void near_hills(CANVAS& art);
    static void graves(CANVAS& art);
    static void ground(CANVAS& art);
};

#pragma once
// Korvik's four sheets: one row of frames each, the hero facing right on the right-hand
// sheets and mirrored on the left-hand ones.
#include "tools/canvas.h"
#include "tools/figure.h"

class HERO_ARTIST {
public:
    static constexpr int frame_width = 120;
    static constexpr int walk_height = 94;
    static constexpr int jump_height = 130;
    static constexpr int walk_frames = 16;
    static constexpr int jump_frames = 19;

    // Frame 0 stands; 1 to 3 lead from standing into the stride; 4 to 15 are one stride
    // cycle, so that 15 runs on into 4.
    CANVAS walking_right() const;
    // The whole right sheet mirrored: standing is the last frame, the cycle runs backwards.
    CANVAS walking_left() const;
    // Shown as frames 1 to 18, 0, 1: crouch, rise, tuck at the top, fall, reach for the
    // ground, crouch on landing.
    CANVAS jumping_right() const;
    // Each frame mirrored where it stands, so the frame order is the same.
    CANVAS jumping_left() const;

private:
    static POSE walking_pose(int frame);
    static POSE jumping_pose(int frame);
    static POSE crouch();
    static CANVAS sheet(int frames, int height, POSE (*pose)(int));
};

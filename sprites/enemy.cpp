#include "sprites/enemy.h"

#include <cmath>

#include "support/failure.h"

namespace {
constexpr float start_x = 600.0f;
constexpr float start_y = 230.0f;
constexpr int32_t frame_width = 225;
constexpr int32_t frame_height = 150;
constexpr int32_t frames_per_move = 7;
constexpr float move_step = 10.0f;
constexpr float wavelength = 50.0f;  // x per radian of the flight's sine
}  // namespace

void ENEMY::make() {
    ROUTINE routine("ENEMY.make");
    // The image is loaded anew at each respawn; initialize releases the one it replaces.
    initialize("enemy1.bmp");
    count = 0;
    x = start_x;
    y = start_y;
    w_rect = frame_width;
    h_rect = frame_height;
    set_transparency();
}

void ENEMY::mouvement_mouche() {
    if (count == frames_per_move) {
        x = x - move_step;
        const float q = x / wavelength;
        const float s = std::sin(q);
        // Scaled in double and rounded to single precision once, as it is stored.
        y = static_cast<float>(static_cast<double>(start_y) + (static_cast<double>(s) * 4.0) * 10.0);
        count = 0;
    }
    count = count + 1;
}

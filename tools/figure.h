#pragma once
// The hero's body in one pose, drawn in art pixels (half the screen's) facing right.
#include "tools/canvas.h"

namespace BODY {
constexpr float thigh = 9.0f;
constexpr float shin = 9.0f;
constexpr float torso = 11.0f;
constexpr float upper_arm = 6.5f;
constexpr float forearm = 6.0f;
// From the ankle down to the boot's last outlined row.
constexpr float ankle_height = 3.5f;
}  // namespace BODY

struct POSE {
    POINT hip;
    float lean;  // torso's tilt forward, radians
    POINT near_knee;
    POINT near_ankle;
    POINT far_knee;
    POINT far_ankle;
    float near_toe;  // foot's pitch, radians; positive points the toes down
    float far_toe;
    POINT near_elbow;
    POINT near_hand;
    POINT far_elbow;
    POINT far_hand;
    float scarf_wave;  // flutter phase of the scarf's tail, radians
    float scarf_rise;  // slope of the tail: negative streams it upwards
};

class FIGURE {
public:
    explicit FIGURE(const POSE& pose);
    // Where the torso ends and the head sits, from the hip and the lean.
    static POINT shoulder_of(POINT hip, float lean);

    // Each part is drawn on its own layer and ringed with ink before it joins the frame, so
    // limbs in front of the body keep a line between them and it.
    void draw(CANVAS& frame) const;

private:
    void arm(CANVAS& layer, POINT elbow, POINT hand, bool near) const;
    void leg(CANVAS& layer, POINT knee, POINT ankle, float toe, bool near) const;
    void body(CANVAS& layer) const;
    void scarf_tail(CANVAS& layer) const;
    void head(CANVAS& layer) const;

    POSE p;
    POINT shoulder;
    POINT head_centre;
};

/*
 * Paints the hero from a POSE. The constructor turns the hip and lean into a shoulder and a head
 * centre, and draw adds the parts back to front, far arm first and near arm last, each on its own
 * ink-ringed layer. Near limbs take the plain colours and a highlight; far ones take the shaded
 * colours.
 */
#include "tools/figure.h"

#include <cmath>

#include "tools/palette.h"

namespace {
POINT add(POINT a, POINT b) { return {a.x + b.x, a.y + b.y}; }

POINT lerp(POINT a, POINT b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Turns an offset by an angle; positive turns the facing side (+x) downwards.
POINT turned(POINT v, float angle) {
    // A plain rotation. With y growing downward, turning (0, -11) by a lean of 0.1 gives about
    // (1.10, -10.95), so the shoulder moves forward.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

template <typename PAINT>
void on_layer(CANVAS& frame, PAINT paint) {
    CANVAS layer(frame.width(), frame.height());
    paint(layer);
    layer.outline(PALETTE::ink);
    frame.paste(layer, 0, 0);
}
}  // namespace

// The head's offset is turned by only half the lean, so the head tilts less than the torso.
FIGURE::FIGURE(const POSE& pose)
    : p(pose),
      shoulder(shoulder_of(pose.hip, pose.lean)),
      head_centre(add(shoulder, turned({1.2f, -6.0f}, pose.lean * 0.5f))) {}

POINT FIGURE::shoulder_of(POINT hip, float lean) {
    return add(hip, turned({0.0f, -BODY::torso}, lean));
}

void FIGURE::draw(CANVAS& frame) const {
    on_layer(frame, [&](CANVAS& l) { arm(l, p.far_elbow, p.far_hand, false); });
    on_layer(frame, [&](CANVAS& l) { leg(l, p.far_knee, p.far_ankle, p.far_toe, false); });
    on_layer(frame, [&](CANVAS& l) { scarf_tail(l); });
    on_layer(frame, [&](CANVAS& l) { leg(l, p.near_knee, p.near_ankle, p.near_toe, true); });
    on_layer(frame, [&](CANVAS& l) { body(l); });
    on_layer(frame, [&](CANVAS& l) { head(l); });
    on_layer(frame, [&](CANVAS& l) { arm(l, p.near_elbow, p.near_hand, true); });
}

void FIGURE::arm(CANVAS& layer, POINT elbow, POINT hand, bool near) const {
    const COLOUR sleeve = near ? PALETTE::tunic : PALETTE::tunic_shade;
    const COLOUR hand_colour = near ? PALETTE::skin : PALETTE::skin_shade;
    // The arm hangs from 1.2 below the shoulder along the torso. The forearm stops 80% of the way
    // so the hand's disc caps it.
    const POINT top = add(shoulder, turned({0.0f, 1.2f}, p.lean));
    layer.capsule(top, elbow, 1.7f, sleeve);
    layer.capsule(elbow, lerp(elbow, hand, 0.8f), 1.5f, sleeve);
    layer.disc(hand, 1.7f, hand_colour);
    if (near) {
        layer.capsule(lerp(top, elbow, 0.2f), lerp(top, elbow, 0.8f), 0.6f, PALETTE::tunic_light);
    }
}

void FIGURE::leg(CANVAS& layer, POINT knee, POINT ankle, float toe, bool near) const {
    const COLOUR cloth = near ? PALETTE::trousers : PALETTE::trousers_shade;
    layer.capsule(p.hip, knee, 2.2f, cloth);
    layer.capsule(knee, ankle, 2.0f, cloth);
    layer.capsule(lerp(knee, ankle, 0.55f), ankle, 2.1f, PALETTE::boot);
    // The foot runs from 0.6 behind the ankle to 3.4 ahead of it, 0.5 below, tilted by the toe
    // pitch.
    const POINT heel = add(ankle, turned({-0.6f, 0.5f}, toe));
    const POINT tip = add(ankle, turned({3.4f, 0.5f}, toe));
    layer.capsule(heel, tip, 1.5f, PALETTE::boot);
    if (near) {
        layer.capsule(lerp(knee, ankle, 0.62f), lerp(knee, ankle, 0.8f), 0.5f, PALETTE::boot_light);
    }
}

void FIGURE::body(CANVAS& layer) const {
    const auto at = [&](float x, float y) { return add(p.hip, turned({x, y}, p.lean)); };
    // The hip block is wider forward (5.6) than back (-5.0) at its hem, and every point is turned
    // with the lean about the hip.
    layer.polygon({at(-4.2f, -3.0f), at(4.2f, -3.0f), at(5.6f, 3.6f), at(-5.0f, 3.6f)}, PALETTE::tunic);
    layer.capsule(at(0.0f, -1.5f), at(0.0f, -BODY::torso + 1.5f), 4.0f, PALETTE::tunic);
    layer.capsule(at(2.2f, -2.5f), at(2.0f, -BODY::torso + 2.5f), 1.1f, PALETTE::tunic_light);
    layer.capsule(at(-3.0f, -2.0f), at(-3.0f, -BODY::torso + 2.5f), 0.7f, PALETTE::tunic_shade);
    layer.capsule(at(-4.0f, -1.2f), at(4.0f, -1.2f), 0.9f, PALETTE::belt);
    layer.fill_rect(static_cast<int>(std::floor(at(3.0f, -1.2f).x)),
                    static_cast<int>(std::floor(at(3.0f, -1.7f).y)), 1, 1, PALETTE::gold);
}

void FIGURE::scarf_tail(CANVAS& layer) const {
    const POINT neck_back = add(shoulder, turned({-2.5f, -0.8f}, p.lean));
    POINT previous = neck_back;
    constexpr int pieces = 5;
    for (int i = 1; i <= pieces; ++i) {
        const float k = static_cast<float>(i);
        // The flutter grows with distance from the neck: 0.35 x k, up to 1.75 at the fifth piece.
        const float flutter = std::sin(p.scarf_wave + k * 1.1f) * 0.35f * k;
        const POINT next = add(neck_back, {-2.3f * k, p.scarf_rise * k + flutter});
        // The radius thins from 1.38 to 0.90 over the five pieces; odd pieces are plain and even
        // ones shaded.
        const float radius = 1.5f - 0.12f * k;
        layer.capsule(previous, next, radius, i % 2 == 0 ? PALETTE::scarf_shade : PALETTE::scarf);
        previous = next;
    }
}

void FIGURE::head(CANVAS& layer) const {
    const POINT c = head_centre;
    const auto at = [&](float x, float y) { return add(c, {x, y}); };
    // Scarf round the neck, under the chin.
    layer.capsule(add(shoulder, turned({-3.0f, -0.6f}, p.lean)), add(shoulder, turned({3.0f, -0.6f}, p.lean)),
                  1.7f, PALETTE::scarf);
    // The hood's point flops back.
    layer.polygon({at(-2.0f, -5.6f), at(-9.5f, -1.0f + std::sin(p.scarf_wave) * 0.8f), at(-4.8f, 1.5f)},
                  PALETTE::hood_shade);
    // Drawing the hood, then a lighter disc higher up, then the hood again lower leaves only a rim
    // of the lighter disc showing along the top.
    layer.disc(c, 6.0f, PALETTE::hood);
    layer.disc(at(0.6f, -0.9f), 5.0f, PALETTE::hood_light);
    layer.disc(at(0.2f, 0.4f), 5.2f, PALETTE::hood);
    layer.ellipse(at(2.4f, 1.2f), 3.5f, 3.7f, PALETTE::skin);
    layer.capsule(at(0.0f, 0.6f), at(0.0f, 3.4f), 0.5f, PALETTE::skin_shade);
    layer.fill_rect(static_cast<int>(std::floor(c.x + 3.4f)), static_cast<int>(std::floor(c.y + 0.1f)), 1, 2,
                    PALETTE::eye);
    // The face ellipse reaches 2.4 + 3.5 = 5.9 ahead of the centre, so this one skin pixel sits at
    // its forward edge.
    layer.fill_rect(static_cast<int>(std::floor(c.x + 5.8f)), static_cast<int>(std::floor(c.y + 1.6f)), 1, 1,
                    PALETTE::skin);
}

#include "tools/hero_artist.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int scale = 2;  // one art pixel is a 2 x 2 block on screen
constexpr float pi = 3.14159265f;

// Walking frames, in art pixels: the sole's last row is the frame's bottom row.
constexpr float ground = static_cast<float>(HERO_ARTIST::walk_height / scale) - BODY::ankle_height;
constexpr float hip_x = 28.0f;
constexpr float standing_hip = ground - 16.5f;
// The game moves the hero 6 pixels a frame, 3 art pixels, 36 over half a cycle of 12
// frames; a planted foot sweeping 2 x 9 art pixels back stays nearly still on the ground.
constexpr float stride = 9.0f;
constexpr float hip_drop = 1.5f;
constexpr float foot_lift = 4.0f;
constexpr float arm_swing = 0.65f;
constexpr int cycle_start = 4;
constexpr int cycle_length = 12;

// Jumping frames: where the frame sits on screen at each step of a jump (steps 1 to 19
// show frames 1 to 18, then 0), and how high the hip should ride so its path is an arc.
constexpr float takeoff_y = 291.0f;
constexpr float apex_y = 246.0f;
constexpr float rise_per_step = 5.0f;
constexpr float crouch_hip = ground - 10.0f;
constexpr float arc_height = 50.0f;

POINT add(POINT a, POINT b) { return {a.x + b.x, a.y + b.y}; }

POINT toward(POINT from, float angle, float length) {
    return add(from, {std::sin(angle) * length, std::cos(angle) * length});
}

// Two-bone reach from the hip to the ankle, the knee bending forward.
POINT knee_for(POINT hip, POINT ankle) {
    const float dx = ankle.x - hip.x;
    const float dy = ankle.y - hip.y;
    const float reach = std::min(std::hypot(dx, dy), BODY::thigh + BODY::shin - 0.01f);
    const float half = reach / 2.0f;
    const float out = std::sqrt(std::max(0.0f, BODY::thigh * BODY::thigh - half * half));
    const float ux = dx / std::hypot(dx, dy);
    const float uy = dy / std::hypot(dx, dy);
    return {hip.x + ux * half + uy * out, hip.y + uy * half - ux * out};
}

struct FOOT {
    POINT ankle;
    float toe;
};

// One leg over a stride cycle: planted and sweeping back for the first half, lifted and
// swinging forward for the second.
FOOT foot_at(float phase, float amplitude) {
    if (phase < 0.5f) {
        const float u = phase / 0.5f;
        const float heel_off = std::max(0.0f, (u - 0.7f) / 0.3f);
        return {{hip_x + stride * amplitude * (1.0f - 2.0f * u), ground - heel_off * 0.8f * amplitude},
                0.45f * heel_off * amplitude};
    }
    const float u = (phase - 0.5f) / 0.5f;
    const float eased = u * u * (3.0f - 2.0f * u);
    const float lift = std::sin(pi * u) * foot_lift * amplitude;
    return {{hip_x + stride * amplitude * (2.0f * eased - 1.0f), ground - lift},
            (0.35f - 0.6f * u) * amplitude};
}

// Arms hang from the shoulder: 0 straight down, positive forward.
void set_arm(const POINT shoulder, float swing, float bend, POINT& elbow, POINT& hand) {
    elbow = toward(shoulder, swing, BODY::upper_arm);
    hand = toward(elbow, swing + bend, BODY::forearm);
}

struct AIR_KEY {
    float t;
    float lean;
    float near_thigh, near_bend, far_thigh, far_bend;
    float near_arm, far_arm, elbow;
    float toe;
    float scarf_rise;
};

// Airborne keys over steps 2 (t 0) to 19 (t 1): legs trail as he springs, knees tuck at
// the top, legs open as he falls and reach down before the ground.
constexpr AIR_KEY air_keys[] = {
    {0.00f, 0.15f, 0.05f, 0.15f, -0.40f, 0.35f, 1.45f, -0.90f, 1.10f, 0.85f, 0.45f},
    {0.25f, 0.22f, 0.95f, 1.50f, 0.55f, 1.30f, 1.50f, -0.50f, 1.00f, 0.40f, 0.30f},
    {0.47f, 0.28f, 1.45f, 2.25f, 1.10f, 2.05f, 1.40f, 1.00f, 0.60f, 0.20f, 0.00f},
    {0.62f, 0.20f, 0.95f, 1.30f, 0.60f, 1.10f, 1.50f, -0.60f, 0.80f, 0.30f, -0.35f},
    {0.82f, 0.12f, 0.40f, 0.45f, 0.05f, 0.55f, 1.60f, -2.20f, 0.90f, 0.45f, -0.60f},
    {1.00f, 0.10f, 0.30f, 0.25f, -0.05f, 0.30f, 1.20f, 0.60f, 0.30f, 0.20f, -0.50f},
};

AIR_KEY air_key_at(float t) {
    const std::size_t count = sizeof(air_keys) / sizeof(air_keys[0]);
    std::size_t k = 0;
    while (k + 2 < count && air_keys[k + 1].t < t) {
        ++k;
    }
    const AIR_KEY& a = air_keys[k];
    const AIR_KEY& b = air_keys[k + 1];
    const float u = std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f);
    const auto mix = [u](float from, float to) { return from + (to - from) * u; };
    return {t,
            mix(a.lean, b.lean),
            mix(a.near_thigh, b.near_thigh),
            mix(a.near_bend, b.near_bend),
            mix(a.far_thigh, b.far_thigh),
            mix(a.far_bend, b.far_bend),
            mix(a.near_arm, b.near_arm),
            mix(a.far_arm, b.far_arm),
            mix(a.elbow, b.elbow),
            mix(a.toe, b.toe),
            mix(a.scarf_rise, b.scarf_rise)};
}

// The jump step (1 to 19) that shows a jumping frame, and where that frame's top stands.
int step_of(int frame) { return frame == 0 ? 19 : frame; }

float frame_top(int step) {
    return step <= 10 ? takeoff_y - rise_per_step * static_cast<float>(step - 1)
                      : apex_y + rise_per_step * static_cast<float>(step - 10);
}
}  // namespace

CANVAS HERO_ARTIST::walking_right() const { return sheet(walk_frames, walk_height, walking_pose); }

CANVAS HERO_ARTIST::walking_left() const { return walking_right().mirrored(); }

CANVAS HERO_ARTIST::jumping_right() const { return sheet(jump_frames, jump_height, jumping_pose); }

CANVAS HERO_ARTIST::jumping_left() const {
    const CANVAS right = jumping_right();
    CANVAS left(right.width(), right.height());
    for (int f = 0; f < jump_frames; ++f) {
        left.paste(right.cropped(f * frame_width, 0, frame_width, jump_height).mirrored(), f * frame_width, 0);
    }
    return left;
}

CANVAS HERO_ARTIST::sheet(int frames, int height, POSE (*pose)(int)) {
    CANVAS art(frames * frame_width / scale, height / scale);
    for (int f = 0; f < frames; ++f) {
        CANVAS frame(frame_width / scale, height / scale);
        FIGURE(pose(f)).draw(frame);
        art.paste(frame, f * frame_width / scale, 0);
    }
    return art.scaled(scale);
}

POSE HERO_ARTIST::walking_pose(int frame) {
    // The frames before the cycle ease into it, ending one stride frame before its start.
    constexpr float lead_in[] = {0.0f, 0.3f, 0.6f, 0.85f};
    const float amplitude = frame < cycle_start ? lead_in[frame] : 1.0f;
    float phase = static_cast<float>(frame - cycle_start) / static_cast<float>(cycle_length);
    phase -= std::floor(phase);

    POSE p{};
    const float bob = (0.5f + 0.5f * std::cos(4.0f * pi * phase)) * hip_drop * amplitude;
    p.hip = {hip_x, standing_hip + bob};
    p.lean = 0.10f * amplitude;
    FOOT near = foot_at(phase, amplitude);
    FOOT far = foot_at(std::fmod(phase + 0.5f, 1.0f), amplitude);
    if (frame == 0) {
        near = {{hip_x + 2.5f, ground}, 0.0f};
        far = {{hip_x - 2.5f, ground}, 0.0f};
    }
    p.near_ankle = near.ankle;
    p.near_toe = near.toe;
    p.far_ankle = far.ankle;
    p.far_toe = far.toe;
    p.near_knee = knee_for(p.hip, p.near_ankle);
    p.far_knee = knee_for(p.hip, p.far_ankle);

    // Each arm swings against the leg on its own side.
    const float swing = -std::cos(2.0f * pi * phase) * arm_swing * amplitude;
    const POINT shoulder = FIGURE::shoulder_of(p.hip, p.lean);
    const float rest = frame == 0 ? 0.12f : 0.0f;
    set_arm(shoulder, swing + rest, 0.35f + std::max(0.0f, swing) * 0.6f, p.near_elbow, p.near_hand);
    set_arm(shoulder, -swing - rest, 0.35f + std::max(0.0f, -swing) * 0.6f, p.far_elbow, p.far_hand);
    p.scarf_wave = 4.0f * pi * phase;
    p.scarf_rise = 0.15f - 0.25f * amplitude;
    return p;
}

POSE HERO_ARTIST::crouch() {
    POSE p{};
    p.hip = {hip_x - 1.0f, crouch_hip};
    p.lean = 0.35f;
    p.near_ankle = {hip_x + 4.0f, ground};
    p.far_ankle = {hip_x - 2.5f, ground};
    p.near_knee = knee_for(p.hip, p.near_ankle);
    p.far_knee = knee_for(p.hip, p.far_ankle);
    const POINT shoulder = FIGURE::shoulder_of(p.hip, p.lean);
    set_arm(shoulder, -0.75f, 0.55f, p.near_elbow, p.near_hand);
    set_arm(shoulder, -0.45f, 0.55f, p.far_elbow, p.far_hand);
    p.scarf_wave = 1.0f;
    p.scarf_rise = 0.2f;
    return p;
}

POSE HERO_ARTIST::jumping_pose(int frame) {
    if (frame == 1) {
        return crouch();
    }
    const int step = step_of(frame);
    // The hip follows an arc over the steps that the sprite's own straight rise and fall
    // would not give: it rides higher in the frame early and late in the climb.
    const float along = static_cast<float>(step - 10) / 9.0f;
    const float takeoff_hip = takeoff_y + crouch_hip * scale;
    const float hip_on_screen = takeoff_hip - arc_height * (1.0f - along * along);
    const float t = static_cast<float>(step - 2) / 17.0f;
    const AIR_KEY key = air_key_at(t);

    POSE p{};
    p.hip = {hip_x, (hip_on_screen - frame_top(step)) / scale};
    p.lean = key.lean;
    p.near_knee = toward(p.hip, key.near_thigh, BODY::thigh);
    p.near_ankle = toward(p.near_knee, key.near_thigh - key.near_bend, BODY::shin);
    p.far_knee = toward(p.hip, key.far_thigh, BODY::thigh);
    p.far_ankle = toward(p.far_knee, key.far_thigh - key.far_bend, BODY::shin);
    p.near_toe = key.toe;
    p.far_toe = key.toe + 0.2f;
    const POINT shoulder = FIGURE::shoulder_of(p.hip, p.lean);
    set_arm(shoulder, key.near_arm, key.elbow, p.near_elbow, p.near_hand);
    set_arm(shoulder, key.far_arm, key.elbow, p.far_elbow, p.far_hand);
    p.scarf_wave = static_cast<float>(step) * 1.3f;
    p.scarf_rise = key.scarf_rise;
    return p;
}

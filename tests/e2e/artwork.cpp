/*
 * Loads the game's bitmaps from the data directory once and finds them in screenshots at the
 * places that STAGE gives. Sprite sheets are cut into 120-pixel-wide frames, one IMAGE per frame,
 * and the enemy and shot images are cut to a fixed area. Each finder tries candidate positions in
 * a fixed order and returns the first one where IMAGE::shows matches. The scoring and background
 * checks instead compare the screen pixel by pixel with the loaded backdrop.
 */
#include "e2e/artwork.h"

#include <string>

namespace {
constexpr int frame_width = 120;
constexpr int walking_height = 94;
constexpr int jumping_height = 130;
constexpr int walking_frames = 16;
constexpr int jumping_frames = 19;
constexpr int standing_right_frame = 0;
// The right sheet's standing pose is its first frame and the left sheet's is its last, index 15.
constexpr int standing_left_frame = walking_frames - 1;
// Topmost y that the jump search tries; hero_jump_height scans rows 246 through 342.
constexpr int highest_jump = 246;
constexpr AREA enemy_frame{0, 0, 225, 150};
constexpr int enemy_lowest_top = 190;
constexpr int enemy_highest_top = 270;
// With enemy_start.x 600 and a step of 10, the moves tried reach x = 600 - 82 * 10 = -220.
constexpr int enemy_moves_per_pass = 83;
constexpr int near_white = 220;

std::string data_file(const std::string& name) {
    return std::string(GRIMVALE_DATA_DIR) + "/" + name;
}

// Frame i starts at x = i * 120, so a 16-frame sheet must be at least 1920 pixels wide; each frame
// takes the sheet's top `height` rows.
std::vector<IMAGE> sheet(const std::string& name, int frames, int height) {
    std::vector<IMAGE> result;
    for (int i = 0; i < frames; ++i) {
        result.push_back(
            IMAGE::from_bmp(data_file(name), AREA{i * frame_width, 0, frame_width, height}, true));
    }
    return result;
}

// Loads the file once only to learn its size, then again with the flag over its whole area.
IMAGE whole_keyed(const std::string& name) {
    const IMAGE plain = IMAGE::from_bmp(data_file(name));
    return IMAGE::from_bmp(data_file(name), AREA{0, 0, plain.width(), plain.height()}, true);
}
}  // namespace

ARTWORK::ARTWORK()
    : backdrop(IMAGE::from_bmp(data_file("background.bmp"))),
      walking_right(sheet("korvikanimation.bmp", walking_frames, walking_height)),
      walking_left(sheet("korvikanimation2.bmp", walking_frames, walking_height)),
      jumping_right(sheet("korviksaute.bmp", jumping_frames, jumping_height)),
      jumping_left(sheet("korviksaute2.bmp", jumping_frames, jumping_height)),
      creature(IMAGE::from_bmp(data_file("enemy1.bmp"), enemy_frame, true)),
      shot(whole_keyed("projectile1.bmp")) {}

const IMAGE& ARTWORK::background() const { return backdrop; }

bool ARTWORK::hero_standing(const IMAGE& screen, int x, FACING facing) const {
    const IMAGE& frame = facing == FACING::RIGHT ? walking_right[standing_right_frame]
                                                 : walking_left[standing_left_frame];
    return screen.shows(frame, x, STAGE::hero_start.y);
}

bool ARTWORK::hero_walking(const IMAGE& screen, int x, FACING facing) const {
    for (const IMAGE& frame : facing == FACING::RIGHT ? walking_right : walking_left) {
        if (screen.shows(frame, x, STAGE::hero_start.y)) {
            return true;
        }
    }
    return false;
}

// Rows are tried from the top down, so the highest row where any jump frame matches wins, even if
// a lower one would match too.
std::optional<int> ARTWORK::hero_jump_height(const IMAGE& screen, int x, FACING facing) const {
    for (int y = highest_jump; y <= STAGE::hero_start.y; ++y) {
        for (const IMAGE& frame : facing == FACING::RIGHT ? jumping_right : jumping_left) {
            if (screen.shows(frame, x, y)) {
                return y;
            }
        }
    }
    return std::nullopt;
}

// Moves are the outer loop, so the first x in flight order wins; rows run one past each bound, 189
// to 271.
std::optional<PLACE> ARTWORK::enemy(const IMAGE& screen, double tolerated) const {
    for (int move = 0; move < enemy_moves_per_pass; ++move) {
        const int x = STAGE::enemy_start.x - move * STAGE::enemy_step;
        for (int y = enemy_lowest_top - 1; y <= enemy_highest_top + 1; ++y) {
            if (screen.shows(creature, x, y, tolerated)) {
                return PLACE{x, y};
            }
        }
    }
    return std::nullopt;
}

std::vector<int> ARTWORK::shots(const IMAGE& screen, int y) const {
    std::vector<int> found;
    // Every x where the whole shot fits inside the screen; overlapping matches are each reported.
    for (int x = 0; x + shot.width() <= screen.width(); ++x) {
        if (screen.shows(shot, x, y)) {
            found.push_back(x);
        }
    }
    return found;
}

// A pixel counts only if it differs from the backdrop and all three channels are at least 220, so
// near-white parts of the backdrop itself never count.
int ARTWORK::score_line_pixels(const IMAGE& screen) const {
    const AREA area = STAGE::score_line;
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const RGB colour = screen.at(x, y);
            if (colour != backdrop.at(x, y) && colour.r >= near_white && colour.g >= near_white &&
                colour.b >= near_white) {
                ++count;
            }
        }
    }
    return count;
}

// Covers the full width and every row from top to the bottom edge.
bool ARTWORK::background_from(const IMAGE& screen, int top) const {
    return screen.same_in(backdrop, AREA{0, top, screen.width(), screen.height() - top});
}

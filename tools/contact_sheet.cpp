/*
 * Lays out one tall picture of the game's art: the hero's four animation strips frame by frame
 * with numbers, the creature and both bolts, a traced jump over the ground line, and the assembled
 * scene. Each band routine draws from a given top and returns where the next band begins. compose
 * then crops the oversized sheet to the part used before BMP_FILE writes it. In the strips and
 * singles, transparent pixels show over a checkerboard.
 */
#include "tools/contact_sheet.h"

#include <string>

#include "tools/bmp_file.h"
#include "tools/bolt_artist.h"
#include "tools/creature_artist.h"
#include "tools/hero_artist.h"
#include "tools/scenery_artist.h"

namespace {
constexpr int margin = 16;
constexpr int gap = 8;
constexpr int label_height = 16;
// Wide enough for one row of jump frames, each followed by its gap.
constexpr int width = 2 * margin + HERO_ARTIST::jump_frames * (HERO_ARTIST::frame_width + gap);
constexpr int room = 2400;  // tall enough for every band; cut to size at the end
constexpr COLOUR paper = 0x202028;
constexpr COLOUR check_light = 0x9A9AA2;
constexpr COLOUR check_dark = 0x7A7A82;
constexpr COLOUR label = 0xFFE070;
constexpr COLOUR night = 0x2A2440;
constexpr COLOUR ground_line = 0x6E9040;
constexpr int frame_width = HERO_ARTIST::frame_width;

// 3 x 5 digits, one row of three bits per line, top line first.
constexpr unsigned digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

void checked(CANVAS& sheet, const CANVAS& picture, int left, int top) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const COLOUR c = picture.at(x, y);
            // The checker squares are 8 pixels, light where the sum of the square indices is even.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            sheet.plot(left + x, top + y, c == KEY ? (light ? check_light : check_dark) : c);
        }
    }
}

CANVAS frame_of(const CANVAS& strip, int index) {
    return strip.cropped(index * frame_width, 0, frame_width, strip.height());
}
}  // namespace

CANVAS CONTACT_SHEET::compose() const {
    const HERO_ARTIST hero;
    CANVAS sheet(width, room, paper);
    int top = margin;
    top = frame_row(sheet, hero.walking_right(), frame_width, top);
    top = frame_row(sheet, hero.walking_left(), frame_width, top);
    top = frame_row(sheet, hero.jumping_right(), frame_width, top);
    top = frame_row(sheet, hero.jumping_left(), frame_width, top);
    top = singles(sheet, top);
    top = jump_arc(sheet, top);
    top = scene(sheet, top);
    // The last band leaves 2 * gap below itself; cropping at top + margin - 2 * gap trades that
    // for a bottom margin.
    return sheet.cropped(0, 0, width, top + margin - 2 * gap);
}

void CONTACT_SHEET::write(const std::string& path) const { BMP_FILE::write(compose(), path); }

int CONTACT_SHEET::frame_row(CANVAS& sheet, const CANVAS& strip, int frame_w, int top) {
    // A leftover narrower than a frame is dropped.
    const int frames = strip.width() / frame_w;
    for (int f = 0; f < frames; ++f) {
        const int left = margin + f * (frame_w + gap);
        number(sheet, f, left, top);
        checked(sheet, strip.cropped(f * frame_w, 0, frame_w, strip.height()), left, top + label_height);
    }
    return top + label_height + strip.height() + 2 * gap;
}

int CONTACT_SHEET::singles(CANVAS& sheet, int top) {
    // The creature, then each bolt as the game draws it and enlarged four times.
    const BOLT_ARTIST bolt;
    int left = margin;
    number(sheet, 0, left, top);
    checked(sheet, CREATURE_ARTIST().creature(), left, top + label_height);
    left += CREATURE_ARTIST::width + 4 * gap;
    for (const CANVAS& picture : {bolt.flying_right(), bolt.flying_left()}) {
        number(sheet, 0, left, top);
        checked(sheet, picture, left, top + label_height);
        checked(sheet, picture.scaled(4), left + BOLT_ARTIST::width + gap, top + label_height);
        // Each bolt takes one width plus four for its enlargement, and four gaps.
        left += 5 * BOLT_ARTIST::width + 4 * gap;
    }
    return top + label_height + CREATURE_ARTIST::height + 2 * gap;
}

int CONTACT_SHEET::jump_arc(CANVAS& sheet, int top) {
    // Standing, then a whole jump laid out left to right, every step's frame at the height
    // the game draws it over the ground line, then standing again.
    const HERO_ARTIST hero;
    const CANVAS jump = hero.jumping_right();
    const CANVAS walk = hero.walking_right();
    constexpr int spacing = 100;
    constexpr int shown_from = 220;  // screen rows from here down are shown
    constexpr int standing_y = 342;
    // Covers screen rows from shown_from down to 50 rows below the ground surface, so every
    // position is shifted up by shown_from.
    CANVAS strip(22 * spacing + frame_width, SCENERY_ARTIST::ground_surface + 50 - shown_from, night);
    strip.fill_rect(0, SCENERY_ARTIST::ground_surface - shown_from, strip.width(), 1, ground_line);
    strip.paste(frame_of(walk, 0), 0, standing_y - shown_from);
    float y = static_cast<float>(standing_y);
    int frame = 0;
    for (int step = 1; step <= 20; ++step) {
        // Step 1 lifts 46 at once and step 20 drops it back, while each step moves 5 more, up
        // through step 10 and down after. The peak at step 10 is 96 above standing, and step 20
        // lands back on 342.
        y += step == 1 ? -46.0f : (step == 20 ? 46.0f : 0.0f);
        y += step <= 10 ? -5.0f : 5.0f;
        // Frame 1 on the first step, then one further per step, wrapping after 18: step 19 shows
        // frame 0 and step 20 frame 1.
        frame = step == 1 ? 1 : (frame == 18 ? 0 : frame + 1);
        strip.paste(frame_of(jump, frame), step * spacing, static_cast<int>(y) - shown_from);
        number(strip, step, step * spacing + frame_width / 2, 4);
    }
    strip.paste(frame_of(walk, 0), 21 * spacing, standing_y - shown_from);
    // The strip is 22 * 100 + frame_width wide and is cut to the sheet's inner width.
    const int shown = std::min(strip.width(), width - 2 * margin);
    sheet.paste(strip.cropped(0, 0, shown, strip.height()), margin, top);
    return top + strip.height() + 2 * gap;
}

int CONTACT_SHEET::scene(CANVAS& sheet, int top) {
    // Where the game puts them: the hero standing at (50, 342) and mid-stride further on,
    // the creature at its start (600, 230), bolts on their way, a jump at its top.
    const HERO_ARTIST hero;
    const BOLT_ARTIST bolt;
    CANVAS view = SCENERY_ARTIST().scenery();
    const CANVAS walk = hero.walking_right();
    view.paste(frame_of(walk, 0), 50, 342);
    view.paste(frame_of(walk, 7), 200, 342);
    view.paste(frame_of(hero.walking_left(), 6), 330, 342);
    view.paste(frame_of(hero.jumping_right(), 10), 460, 246);
    view.paste(CREATURE_ARTIST().creature(), 600, 230);
    view.paste(bolt.flying_right(), 162 + 250, 368);
    view.paste(bolt.flying_right(), 162 + 80, 368);
    view.paste(bolt.flying_left(), 310, 368);
    sheet.paste(view, margin, top);
    return top + view.height() + 2 * gap;
}

void CONTACT_SHEET::number(CANVAS& sheet, int value, int x, int y) {
    const std::string text = std::to_string(value);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned* glyph = digits[text[k] - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 2 is the left column, and each set bit becomes a 2 x 2 block, so a digit is
                // 6 x 10 pixels with digits 8 pixels apart.
                if ((glyph[row] >> (2 - col)) & 1u) {
                    sheet.fill_rect(x + static_cast<int>(k) * 8 + col * 2, y + row * 2, 2, 2, label);
                }
            }
        }
    }
}

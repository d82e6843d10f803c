/*
 * Animates the hero from four sprite sheets. make loads them once into owning handles, while ptr
 * only borrows whichever sheet the current pose shows. Each move method shifts x or y and steps
 * x_rect, the left edge of a 120-pixel frame in the sheet, by one frame. Every method checks the
 * sheet-path invariant on entry and on exit.
 */
#include "sprites/korvik.h"

#include "support/failure.h"

namespace {
constexpr const char* right_walk_sheet = "korvikanimation.bmp";
constexpr const char* left_walk_sheet = "korvikanimation2.bmp";
constexpr const char* right_jump_sheet = "korviksaute.bmp";
constexpr const char* left_jump_sheet = "korviksaute2.bmp";
constexpr int32_t frame_width = 120;
constexpr int32_t walk_height = 94;
constexpr int32_t jump_height = 130;
constexpr int32_t last_walk_frame = 1800;
constexpr int32_t right_loop_start = 480;   // the right walk loops back past its first steps
constexpr int32_t left_loop_start = 1440;   // and so does the left one, from its own end
constexpr int32_t last_jump_frame = 2160;
constexpr float walk_step = 6.0f;
constexpr float take_off = 46.0f;
constexpr float jump_step = 5.0f;
constexpr int32_t first_jump_step = 1;
constexpr int32_t last_jump_step = 20;
constexpr int32_t apex_step = 10;

RAPPER::SURFACE_HANDLE load_sheet(const std::string& file) {
    RAPPER::SURFACE_HANDLE sheet(RAPPER::sdl_loadbmp(file.c_str()));
    // The handle owns the loaded surface; a null one goes to check along with the file name.
    check(sheet != nullptr, "cannot load image \"", file, "\": ", RAPPER::sdl_geterror);
    return sheet;
}

void check_clause(bool holds, const char* tag) {
    check(holds, "class invariant ", tag, " of KORVIK violated");
}
}  // namespace

void KORVIK::make() {
    ROUTINE routine("KORVIK.make");
    l_chemin_droite = right_walk_sheet;
    l_chemin_gauche = left_walk_sheet;
    l_chemin_haut_droite = right_jump_sheet;
    l_chemin_haut_gauche = left_jump_sheet;
    l_chemin_droite_c = l_chemin_droite;
    l_chemin_gauche_c = l_chemin_gauche;
    l_chemin_haut_droite_c = l_chemin_haut_droite;
    l_chemin_haut_gauche_c = l_chemin_haut_gauche;
    l_ptr_droite = load_sheet(l_chemin_droite_c);
    l_ptr_gauche = load_sheet(l_chemin_gauche_c);
    l_ptr_haut_droite = load_sheet(l_chemin_haut_droite_c);
    l_ptr_haut_gauche = load_sheet(l_chemin_haut_gauche_c);
    // ptr borrows the handle's surface; the handles kept in the object own it and free it.
    ptr = l_ptr_droite.get();
    x_rect = 0;
    y_rect = 0;
    w_rect = frame_width;
    h_rect = walk_height;
    l_direction_droite = true;
    x = 50.0f;
    y = 342.0f;
    // The colour key is set again whenever ptr moves to another sheet, as show_sheet does.
    set_transparency();
    invariant();
}

void KORVIK::korvik_droite() {
    ROUTINE routine("KORVIK.korvik_droite");
    invariant();
    l_direction_droite = true;
    // Back to walking height, since a jump leaves the taller 130-pixel frame.
    h_rect = walk_height;
    x = x + walk_step;
    show_sheet(l_ptr_droite);
    // Frames run 0, 120 and on up to 1800; after 1800 the right walk returns to 480, so its first
    // frames show only when starting from a stop at 0.
    x_rect = x_rect == last_walk_frame ? right_loop_start : x_rect + frame_width;
    invariant();
}

void KORVIK::korvik_gauche() {
    ROUTINE routine("KORVIK.korvik_gauche");
    invariant();
    l_direction_droite = false;
    h_rect = walk_height;
    x = x - walk_step;
    show_sheet(l_ptr_gauche);
    // The left walk counts down: korvik_stop parks it at 1800, and 0 wraps to 1440.
    x_rect = x_rect == 0 ? left_loop_start : x_rect - frame_width;
    invariant();
}

void KORVIK::korvik_stop() {
    ROUTINE routine("KORVIK.korvik_stop");
    invariant();
    h_rect = walk_height;
    if (l_direction_droite) {
        show_sheet(l_ptr_droite);
        x_rect = 0;
    } else {
        show_sheet(l_ptr_gauche);
        x_rect = last_walk_frame;
    }
    invariant();
}

void KORVIK::korvik_saute(int32_t step) {
    ROUTINE routine("KORVIK.korvik_saute");
    invariant();
    // Over steps 1 to 20, the 46 taken here and given back at step 20, plus ten rises and ten
    // falls of 5, cancel out. From y 342 the peak after step 10 is 246, and step 20 ends back at
    // 342.
    if (step == first_jump_step) {
        x_rect = 0;
        h_rect = jump_height;
        y = y - take_off;
    }
    // The jump sheet follows the last walking direction; jumping never changes that direction.
    show_sheet(l_direction_droite ? l_ptr_haut_droite : l_ptr_haut_gauche);
    if (step == last_jump_step) {
        y = y + take_off;
    }
    y = step <= apex_step ? y - jump_step : y + jump_step;
    // Unlike the walks, the jump cycle wraps back to its very first frame.
    x_rect = x_rect == last_jump_frame ? 0 : x_rect + frame_width;
    invariant();
}

// Only the four paths are checked here; the _c copies and the loaded sheets are not.
void KORVIK::invariant() const {
    check_clause(l_chemin_droite == right_walk_sheet, "l_chemin_droite_valide");
    check_clause(l_chemin_gauche == left_walk_sheet, "l_chemin_gauche_valide");
    check_clause(l_chemin_haut_droite == right_jump_sheet, "l_chemin_haut_droite_valide");
    check_clause(l_chemin_haut_gauche == left_jump_sheet, "l_chemin_haut_gauche_valide");
}

// Borrows the sheet without taking it, and applies the colour key to it each time.
void KORVIK::show_sheet(const RAPPER::SURFACE_HANDLE& sheet) {
    ptr = sheet.get();
    set_transparency();
}

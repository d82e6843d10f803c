#include "sprites/sprite.h"

#include <cstdlib>
#include <utility>

#include "support/failure.h"

namespace {
constexpr int32_t font_points = 26;
constexpr uint8_t full = 255;

// The blit rectangle's fields are 16-bit; positions go in truncated toward zero and keep
// their low 16 bits.
int16_t truncated_16(float value) {
    // A float of magnitude 2^63 or more is a multiple of 2^40: its low 16 bits are 0. NaN and
    // the infinities have none.
    constexpr float int64_limit = 9223372036854775808.0f;
    if (!(value > -int64_limit && value < int64_limit)) {
        return 0;
    }
    return static_cast<int16_t>(static_cast<int64_t>(value));
}

// A corner counts only strictly inside the box; any comparison with NaN is false.
bool inside(float px, float py, float left, float right, float top, float bottom) {
    return px > left && px < right && py > top && py < bottom;
}

// The text's colour stays allocated until the process ends, like its font: the text is
// rendered anew every frame for the whole run. The leak checker is told of this one by name.
SDL_Color* lasting_colour_record() {
    auto* record = static_cast<SDL_Color*>(
        std::calloc(1, static_cast<std::size_t>(RAPPER::sizeof_sdl_color())));
    check(record != nullptr, "cannot allocate the text colour");
    return record;
}
}  // namespace

void SPRITE::initialize(const std::string& image_file) {
    ROUTINE routine("SPRITE.initialize");
    RAPPER::SURFACE_HANDLE image(RAPPER::sdl_loadbmp(image_file.c_str()));
    check(image != nullptr, "cannot load image \"", image_file, "\": ", RAPPER::sdl_geterror);
    show_own(std::move(image));
    x = 0.0f;
    y = 0.0f;
    frame_whole_surface();
}

void SPRITE::initialise_text(const std::string& font_file) {
    ROUTINE routine("SPRITE.initialise_text");
    text_size = font_points;
    sdl_color = lasting_colour_record();
    RAPPER::set_r_from_sdl_color(sdl_color, full);
    RAPPER::set_g_from_sdl_color(sdl_color, full);
    RAPPER::set_b_from_sdl_color(sdl_color, full);
    ttf_font = RAPPER::ttf_openfont(font_file.c_str(), text_size);
    check(ttf_font != nullptr, "cannot open font \"", font_file, "\": ", RAPPER::sdl_geterror);
    modifie_texte(texte);
    x = 0.0f;
    y = 0.0f;
    frame_whole_surface();
}

void SPRITE::modifie_texte(const std::string& new_text) {
    ROUTINE routine("SPRITE.modifie_texte");
    RAPPER::SURFACE_HANDLE rendered(
        RAPPER::ttf_rendertext_blended(ttf_font, new_text.c_str(), sdl_color));
    check(rendered != nullptr, "cannot render text \"", new_text, "\": ", RAPPER::sdl_geterror);
    show_own(std::move(rendered));
    w_rect = RAPPER::get_w_from_sdl_surface(ptr);
    h_rect = RAPPER::get_h_from_sdl_surface(ptr);
}

void SPRITE::sprite_affiche(SDL_Surface* target) const {
    auto destination = RAPPER::allocate_record<SDL_Rect>(RAPPER::sizeof_sdl_rect());
    auto source = RAPPER::allocate_record<SDL_Rect>(RAPPER::sizeof_sdl_rect());
    check(destination != nullptr && source != nullptr, "cannot allocate blit rectangles");
    RAPPER::set_x_from_sdl_rect(destination.get(), truncated_16(x));
    RAPPER::set_y_from_sdl_rect(destination.get(), truncated_16(y));
    RAPPER::set_w_from_sdl_rect(destination.get(), 0);
    RAPPER::set_h_from_sdl_rect(destination.get(), 0);
    RAPPER::set_x_from_sdl_rect(source.get(), static_cast<int16_t>(x_rect));
    RAPPER::set_y_from_sdl_rect(source.get(), static_cast<int16_t>(y_rect));
    RAPPER::set_w_from_sdl_rect(source.get(), static_cast<uint16_t>(w_rect));
    RAPPER::set_h_from_sdl_rect(source.get(), static_cast<uint16_t>(h_rect));
    RAPPER::sdl_blitsurface(ptr, source.get(), target, destination.get());
}

void SPRITE::set_transparency() {
    const uint32_t magenta =
        RAPPER::sdl_maprgb(RAPPER::get_format_from_sdl_surface(ptr), full, 0, full);
    RAPPER::sdl_setcolorkey(ptr, RAPPER::sdl_srccolorkey(), magenta);
}

bool SPRITE::mr_collision(const SPRITE& other) const {
    // The other's box is shrunk so that only a shot well inside the picture counts.
    const float left = other.x + 25.0f;
    const float right = other.x + static_cast<float>(other.w_rect) - 15.0f;
    const float top = other.y + 10.0f;
    const float bottom = other.y + static_cast<float>(other.h_rect) - 20.0f;
    return inside(x, y, left, right, top, bottom) || inside(x + w, y, left, right, top, bottom) ||
           inside(x + w, y + h, left, right, top, bottom) ||
           inside(x, y + h, left, right, top, bottom);
}

void SPRITE::set_x_rect(int32_t value) { x_rect = value; }

void SPRITE::show_own(RAPPER::SURFACE_HANDLE surface) {
    own_surface = std::move(surface);  // releases the surface it replaces
    ptr = own_surface.get();
}

void SPRITE::frame_whole_surface() {
    x_rect = 0;
    y_rect = 0;
    w_rect = RAPPER::get_w_from_sdl_surface(ptr);
    h_rect = RAPPER::get_h_from_sdl_surface(ptr);
}

#pragma once
// The base of every drawable scene object: one surface shown through a frame rectangle at a
// screen position, with the magenta colour key and the corner collision test.
#include <cstdint>
#include <string>

#include "media/handles.h"

class SPRITE {
public:
    float x = 0.0f;  // top-left corner on the screen
    float y = 0.0f;
    float w = 0.0f;  // the box with which this sprite tests itself against another
    float h = 0.0f;
    SDL_Surface* ptr = nullptr;  // the surface shown now
    int32_t x_rect = 0;          // the frame drawn, inside ptr; also the box others test against
    int32_t y_rect = 0;
    int32_t w_rect = 0;
    int32_t h_rect = 0;
    int32_t text_size = 0;
    TTF_Font* ttf_font = nullptr;  // opened once and kept for the whole run
    std::string texte;
    SDL_Color* sdl_color = nullptr;  // allocated once and kept for the whole run

    void initialize(const std::string& image_file);
    void initialise_text(const std::string& font_file);
    void modifie_texte(const std::string& new_text);
    void sprite_affiche(SDL_Surface* target) const;
    void set_transparency();
    bool mr_collision(const SPRITE& other) const;
    void set_x_rect(int32_t value);

    SPRITE(const SPRITE&) = delete;
    SPRITE& operator=(const SPRITE&) = delete;
    virtual ~SPRITE() = default;  // the release: frees the surface this sprite loaded or rendered

protected:
    SPRITE() = default;

private:
    RAPPER::SURFACE_HANDLE own_surface;  // what ptr shows, when this sprite loaded or rendered it

    void show_own(RAPPER::SURFACE_HANDLE surface);
    void frame_whole_surface();
};

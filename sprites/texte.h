#pragma once
#include <string>

#include "sprites/sprite.h"

// The white text line at the window's top-left corner; the scene gives it the score line
// in every frame.
class TEXTE : public SPRITE {
public:
    void make();
    void update_texte(const std::string& new_text);
};

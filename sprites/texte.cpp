#include "sprites/texte.h"

void TEXTE::make() {
    texte = "texte par d\xE9"
            "fault";  // Latin-1
    initialise_text("comic.ttf");
}

void TEXTE::update_texte(const std::string& new_text) { modifie_texte(new_text); }

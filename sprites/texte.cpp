/*
 * Gives the text a default line, opens the font at the fixed score size, then re-renders the text
 * on each update.
 */
#include "sprites/texte.h"

#include "support/failure.h"

void TEXTE::make() {
    ROUTINE routine("TEXTE.make");
    texte = "texte par d\xE9"
            "fault";  // Latin-1
    initialise_text("comic.ttf");
}

void TEXTE::update_texte(const std::string& new_text) {
    ROUTINE routine("TEXTE.update_texte");
    modifie_texte(new_text);
}

#include "sprites/gentilprojectile.h"

#include "support/failure.h"

namespace {
constexpr float ahead_right = 112.0f;  // from the hero's x, in front of a hero facing right
constexpr float ahead_left = -20.0f;   // and of one facing left
constexpr float below_top = 26.0f;     // from the hero's y
constexpr float box_width = 26.0f;
constexpr float box_height = 20.0f;
}  // namespace

void GENTILPROJECTILE::maker(const KORVIK& hero) {
    ROUTINE routine("GENTILPROJECTILE.maker");
    chemin_gentil_droite = "projectile1.bmp";
    chemin_gentil_gauche = "projectile2.bmp";
    son_korvik.make();
    son_korvik.play_son(0);  // the sound starts before the image is loaded
    if (hero.l_direction_droite) {
        initialize(chemin_gentil_droite);
        x = hero.x + ahead_right;
        direction_projectile_droite = true;
    } else {
        initialize(chemin_gentil_gauche);
        x = hero.x + ahead_left;
        direction_projectile_droite = false;
    }
    set_transparency();
    y = hero.y + below_top;
    w = box_width;
    h = box_height;
}

#pragma once
#include <string>

#include "sprites/sprite.h"

// A shot: flies horizontally, 9 pixels a frame, to the side its direction flag says.
class PROJECTILE : public SPRITE {
public:
    bool direction_projectile_droite = false;
    std::string chemin_gentil_droite;
    std::string chemin_gentil_gauche;

    void assigne_direction_droite();
    void assigne_direction_gauche();
    void bouger_droite();
    void bouger_gauche();

protected:
    PROJECTILE() = default;
};

#pragma once
// The hero: four sprite sheets (walking and jumping, each facing right and left), of which
// it shows one frame at a time. Its poses each move, turn or animate it by one step.
#include <string>

#include "sprites/sprite.h"

class KORVIK : public SPRITE {
public:
    std::string l_chemin_droite;
    std::string l_chemin_gauche;
    std::string l_chemin_haut_droite;
    std::string l_chemin_haut_gauche;
    std::string l_chemin_droite_c;
    std::string l_chemin_gauche_c;
    std::string l_chemin_haut_droite_c;
    std::string l_chemin_haut_gauche_c;
    bool l_direction_droite = false;
    RAPPER::SURFACE_HANDLE l_ptr_droite;
    RAPPER::SURFACE_HANDLE l_ptr_gauche;
    RAPPER::SURFACE_HANDLE l_ptr_haut_droite;
    RAPPER::SURFACE_HANDLE l_ptr_haut_gauche;

    void make();
    void korvik_droite();
    void korvik_gauche();
    void korvik_stop();
    void korvik_saute(int32_t step);

    // The four sheet names; fails the game when one has changed.
    void invariant() const;

private:
    void show_sheet(const RAPPER::SURFACE_HANDLE& sheet);
};

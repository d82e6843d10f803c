#pragma once
#include "sound/son_korvik.h"
#include "sprites/korvik.h"
#include "sprites/projectile.h"

// The hero's shot: made from the hero, with its own shot sound, played once.
class GENTILPROJECTILE : public PROJECTILE {
public:
    SON_KORVIK son_korvik;

    void maker(const KORVIK& hero);
};

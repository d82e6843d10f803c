#pragma once
#include "sprites/enemy.h"
#include "sprites/projectile.h"

// A shot that is also an enemy. Declared for the family's design; the game never makes one.
class MECHANTPROJECTILE : public PROJECTILE, public ENEMY {};

/*
 * Moves a shot a fixed nine pixels per call, and sets the flag that tells which way it should
 * move.
 */
#include "sprites/projectile.h"

namespace {
constexpr float shot_speed = 9.0f;
}

void PROJECTILE::assigne_direction_droite() { direction_projectile_droite = true; }

void PROJECTILE::assigne_direction_gauche() { direction_projectile_droite = false; }

void PROJECTILE::bouger_droite() { x = x + shot_speed; }

void PROJECTILE::bouger_gauche() { x = x - shot_speed; }

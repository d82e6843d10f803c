/*
 * Holds the player's point, which make resets to zero and set_point overwrites.
 */
#include "game/score.h"

void SCORE::make() { point = 0; }

void SCORE::set_point(int32_t value) { point = value; }

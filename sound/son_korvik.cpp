/*
 * Only loads pew.wav; with no open device the chunk stays null.
 */
#include "sound/son_korvik.h"

void SON_KORVIK::make() { initialise_son("pew.wav"); }

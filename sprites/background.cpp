#include "sprites/background.h"

// No colour key: the background is opaque, magenta included.
void BACKGROUND::make() { initialize("background.bmp"); }

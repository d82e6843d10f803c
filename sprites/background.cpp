#include "sprites/background.h"

#include "support/failure.h"

// No colour key: the background is opaque, magenta included.
void BACKGROUND::make() {
    ROUTINE routine("BACKGROUND.make");
    initialize("background.bmp");
}

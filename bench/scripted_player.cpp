#include "scripted_player.h"

#include <SDL.h>

#include <stdexcept>

#include "pushed_events.h"

namespace {
constexpr int64_t cycle = 240;
constexpr int64_t refire = 12;

void push_key(SDLKey sym, bool down) {
    if (!pushed(key_event(sym, down))) {
        throw std::runtime_error("cannot push a key event");
    }
}
}  // namespace

void SCRIPTED_PLAYER::before_frame() {
    // Space is held, and let go and pressed again within every twelfth frame: a held Space
    // fires only while shots are in flight, and letting it go opens the fire lock.
    if (frame % refire == 0) {
        if (frame > 0) push_key(SDLK_SPACE, false);
        push_key(SDLK_SPACE, true);
    }
    // Walking right takes the hero to the right wall and walking left back to the left one, so
    // every cycle crosses the screen twice, with a jump on the way and one standing.
    switch (frame % cycle) {
        case 0:
            push_key(SDLK_RIGHT, true);
            break;
        case 40:
            push_key(SDLK_UP, true);
            break;
        case 41:
            push_key(SDLK_UP, false);
            break;
        case 100:
            push_key(SDLK_RIGHT, false);
            break;
        case 105:
            push_key(SDLK_UP, true);
            break;
        case 106:
            push_key(SDLK_UP, false);
            break;
        case 120:
            push_key(SDLK_LEFT, true);
            break;
        case 160:
            push_key(SDLK_UP, true);
            break;
        case 161:
            push_key(SDLK_UP, false);
            break;
        case 220:
            push_key(SDLK_LEFT, false);
            break;
        default:
            break;
    }
    ++frame;
}

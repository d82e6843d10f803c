#pragma once
// Events as SDL queues them, for the tests and the benchmark to push into the game's queue.
#include <SDL.h>

// A key going down or up, as the keyboard sends it. Every other byte is zero.
inline SDL_Event key_event(SDLKey sym, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    return event;
}

inline SDL_Event event_of_type(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Whether SDL took the event into its queue.
inline bool pushed(SDL_Event event) { return SDL_PushEvent(&event) == 0; }

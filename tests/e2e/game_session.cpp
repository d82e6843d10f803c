/*
 * Builds one game session: it starts the game binary with `game_launch` on the session's own X
 * server display, then waits for the game's window to show the background below the sprites. The
 * screenshot that first matched is kept for `first_screen`. `quit_with_escape` taps Escape and
 * then waits up to `patience` for the process to end.
 */
#include "e2e/game_session.h"

#include <stdexcept>

namespace {
constexpr const char* caption = "Grimvale";
}

LAUNCH game_launch(const std::string& display) {
    LAUNCH launch;
    launch.command = {GRIMVALE_BINARY};
    launch.directory = GRIMVALE_DATA_DIR;
    launch.set = {"SDL_AUDIODRIVER=dummy"};  // silent, and no sound card needed
    // Both are removed so that values inherited by the game cannot force a video driver or a
    // display; DISPLAY is added back only when one is given.
    launch.unset = {"SDL_VIDEODRIVER", "DISPLAY"};
    if (!display.empty()) {
        launch.set.push_back("DISPLAY=" + display);
    }
    return launch;
}

// Members are built in the order they are declared, so `x_server` already exists when `process`
// reads its display here.
GAME_SESSION::GAME_SESSION() : process(game_launch(x_server.display())) {
    game_window = std::make_unique<GAME_WINDOW>(x_server.display(), caption);
    // The window may be mapped before its first flip.
    auto shown = game_window->wait_for_screen(
        [this](const IMAGE& screen) {
            return artwork.background_from(screen, STAGE::below_sprites);
        },
        "first_frame");
    if (!shown) {
        throw std::runtime_error("the window never showed the background");
    }
    first = std::make_unique<IMAGE>(*shown);
}

CHILD_PROCESS& GAME_SESSION::game() { return process; }

const GAME_WINDOW& GAME_SESSION::window() const { return *game_window; }

const SCORE_SERVER& GAME_SESSION::score_server() const { return listener; }

const ARTWORK& GAME_SESSION::art() const { return artwork; }

const IMAGE& GAME_SESSION::first_screen() const { return *first; }

ENDING GAME_SESSION::quit_with_escape() {
    game_window->tap("Escape");
    return process.wait_for_end(patience);
}

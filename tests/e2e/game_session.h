#pragma once
// One game as a player has it: a private X server, the score server, the real game started
// from its data folder, and its window showing the first frames.
#include <memory>

#include "e2e/artwork.h"
#include "e2e/child_process.h"
#include "e2e/game_window.h"
#include "e2e/score_server.h"
#include "e2e/x_server.h"

class GAME_SESSION {
public:
    // Returns once the game's window shows the game; throws when it does not in time.
    GAME_SESSION();

    CHILD_PROCESS& game();
    const GAME_WINDOW& window() const;
    const SCORE_SERVER& score_server() const;
    const ARTWORK& art() const;
    const IMAGE& first_screen() const;  // the first screenshot that showed the game

    // Escape, then the game's end.
    ENDING quit_with_escape();

private:
    ARTWORK artwork;
    X_SERVER x_server;
    SCORE_SERVER listener;
    CHILD_PROCESS process;
    std::unique_ptr<GAME_WINDOW> game_window;
    std::unique_ptr<IMAGE> first;
};

// How to start the game from its data folder with no video driver forced; on `display`, or
// with no display at all when it is empty.
LAUNCH game_launch(const std::string& display);

#pragma once
// The game's window as a player meets it in an X server: found by its caption, looked at
// through screenshots, driven with real key presses (xdotool) and closed with the window
// manager's close request.
#include <functional>
#include <optional>
#include <string>

#include "e2e/image.h"
#include "e2e/wait.h"

typedef struct _XDisplay Display;

class GAME_WINDOW {
public:
    // Connects to `display` and waits until a window captioned `caption` is viewable there;
    // throws when none shows up in time. Key auto-repeat is turned off: a held key is one press.
    GAME_WINDOW(const std::string& display, const std::string& caption);
    ~GAME_WINDOW();
    GAME_WINDOW(const GAME_WINDOW&) = delete;
    GAME_WINDOW& operator=(const GAME_WINDOW&) = delete;

    int width() const;
    int height() const;
    int depth() const;
    int root_depth() const;
    std::string caption() const;

    // The window's content now; throws when the window is gone.
    IMAGE screenshot() const;

    // Screenshots until one satisfies `condition`; that one, or nothing at the deadline, when
    // the last screenshot is saved under `name` for a person to look at.
    std::optional<IMAGE> wait_for_screen(const std::function<bool(const IMAGE&)>& condition,
                                         const std::string& name,
                                         DURATION timeout = patience) const;

    void press(const std::string& key) const;    // key down, held until `release`
    void release(const std::string& key) const;  // key up
    void tap(const std::string& key) const;      // key down and up

    // What a window manager sends when the player closes the window: WM_DELETE_WINDOW.
    void request_close() const;

private:
    unsigned long find(const std::string& caption) const;
    void xdotool(const std::string& action, const std::string& key) const;

    std::string display_name;
    Display* display = nullptr;
    unsigned long window = 0;
};

// Where screenshots of failed waits go.
std::string screenshot_folder();

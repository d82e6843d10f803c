#include "real_window.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>
#include <vector>

#include "measures.h"
#include "support/failure.h"

namespace {
constexpr int window_width = 840;
// A row that the first frame shows as pure background: below the score text, above the enemy
// and the hero. Without a window manager the window sits at the screen's top-left corner.
constexpr int watched_row = 100;
constexpr auto poll_interval = std::chrono::microseconds(200);
constexpr auto patience = std::chrono::seconds(10);
constexpr auto play_time = std::chrono::milliseconds(2400);
constexpr auto jump_every = std::chrono::milliseconds(300);
constexpr auto refire_every = std::chrono::milliseconds(20);

// The background's pixels as a 24-bit X screen holds them: 0xRRGGBB.
using X_PIXEL = unsigned long;
constexpr X_PIXEL red_mask = 0xFF0000, green_mask = 0x00FF00, blue_mask = 0x0000FF;

std::vector<X_PIXEL> background_row() {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(SDL_LoadBMP("background.bmp"),
                                                                   &SDL_FreeSurface);
    check(image != nullptr && image->w >= window_width && image->format->BytesPerPixel == 4,
          "background.bmp is not the 32-bit picture the game draws");
    std::vector<X_PIXEL> row;
    const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                         watched_row * image->pitch);
    for (int x = 0; x < window_width; ++x) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixels[x], image->format, &r, &g, &b);
        row.push_back(X_PIXEL{r} << 16 | X_PIXEL{g} << 8 | X_PIXEL{b});
    }
    return row;
}

class X_DISPLAY {
public:
    X_DISPLAY() : display(XOpenDisplay(nullptr)) {
        check(display != nullptr, "cannot connect to the X server of DISPLAY");
        int event = 0, error = 0, major = 0, minor = 0;
        check(XTestQueryExtension(display, &event, &error, &major, &minor) != 0,
              "the X server has no XTEST extension");
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        check(DefaultDepth(display, DefaultScreen(display)) == 24 && visual->red_mask == red_mask &&
                  visual->green_mask == green_mask && visual->blue_mask == blue_mask,
              "the real game's first picture is looked for on a 24-bit 0xRRGGBB screen only");
        XAutoRepeatOff(display);  // a held key is one press, as a player holds it
        XSync(display, False);
    }
    ~X_DISPLAY() { XCloseDisplay(display); }
    X_DISPLAY(const X_DISPLAY&) = delete;
    X_DISPLAY& operator=(const X_DISPLAY&) = delete;

    bool shows(const std::vector<X_PIXEL>& row) const {
        XImage* shot = XGetImage(display, DefaultRootWindow(display), 0, watched_row, window_width,
                                 1, AllPlanes, ZPixmap);
        check(shot != nullptr, "cannot read the screen");
        bool same = true;
        for (int x = 0; x < window_width && same; ++x) {
            same = XGetPixel(shot, x, 0) == row[static_cast<std::size_t>(x)];
        }
        XDestroyImage(shot);
        return same;
    }

    // Plain Xvfb has no window manager to give the game's window the keyboard.
    void focus_window_under_pointer() const {
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy,
                      &mask);
        check(child != 0, "no window under the pointer");
        XSetInputFocus(display, child, RevertToParent, CurrentTime);
        XSync(display, False);
    }

    void key(KeySym symbol, bool down) const {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False,
                          CurrentTime);
        XFlush(display);
    }

private:
    Display* display;
};

// The real game of one run: ended and waited for by the run, or killed if the run fails.
class GAME_RUN {
public:
    GAME_RUN(const std::string& binary, int output)
        : pid(spawn({binary}, GRIMVALE_DATA_DIR, {}, output)) {}
    ~GAME_RUN() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    GAME_RUN(const GAME_RUN&) = delete;
    GAME_RUN& operator=(const GAME_RUN&) = delete;

    bool still_running() const;
    // Not Escape: the game's score report would look for a score server.
    CHILD_END terminate() {
        kill(pid, SIGTERM);
        const CHILD_END end = wait_for(pid);
        pid = -1;
        return end;
    }

private:
    pid_t pid;
};

bool GAME_RUN::still_running() const {
    siginfo_t info{};
    // Leaves an ended child to wait_for, which takes its peak memory.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// Walks right then left, jumping every so often, with Space down and pressed again often
// enough that shots keep flying, as the scripted player of the timed frames does.
void play(const X_DISPLAY& x) {
    x.focus_window_under_pointer();
    x.key(XK_space, true);
    x.key(XK_Right, true);
    const auto start = CLOCK::now();
    auto next_jump = start;
    auto next_refire = start;
    bool turned = false;
    while (CLOCK::now() - start < play_time) {
        if (CLOCK::now() >= next_jump) {
            x.key(XK_Up, true);
            x.key(XK_Up, false);
            next_jump += jump_every;
        }
        if (CLOCK::now() >= next_refire) {
            x.key(XK_space, false);
            x.key(XK_space, true);
            next_refire += refire_every;
        }
        if (!turned && CLOCK::now() - start > play_time / 2) {
            x.key(XK_Right, false);
            x.key(XK_Left, true);
            turned = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    x.key(XK_Left, false);
    x.key(XK_space, false);
}
}  // namespace

int window_mode(const std::string& game_binary, int runs) {
    const std::vector<X_PIXEL> row = background_row();
    const X_DISPLAY x;
    check(!x.shows(row), "the screen shows the background before the game started");
    const int quiet = open("/dev/null", O_WRONLY);
    SAMPLES first_picture;
    long peak_rss_kib = 0;
    for (int r = 0; r < runs; ++r) {
        const auto started = CLOCK::now();
        GAME_RUN game(game_binary, quiet);
        while (!x.shows(row)) {
            check(game.still_running(), "the game ended before it showed its first picture");
            check(CLOCK::now() - started < patience, "the game showed no picture in time");
            std::this_thread::sleep_for(poll_interval);
        }
        first_picture.add(microseconds(CLOCK::now() - started) / 1000.0);
        const bool last = r == runs - 1;
        if (last) {
            play(x);
        }
        const CHILD_END end = game.terminate();
        if (last) {
            peak_rss_kib = end.max_rss_kib;
        }
        // The next run must not take the window of this one for its own.
        while (x.shows(row)) {
            check(CLOCK::now() - started < 2 * patience, "the game's window stayed");
            std::this_thread::sleep_for(poll_interval);
        }
    }
    close(quiet);
    report("real_first_picture_ms", first_picture.median());
    report("real_first_picture_min_ms", first_picture.quantile(0.0));
    report("real_first_picture_max_ms", first_picture.quantile(1.0));
    report("real_peak_rss_kib", static_cast<double>(peak_rss_kib));
    return 0;
}

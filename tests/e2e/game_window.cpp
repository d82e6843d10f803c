/*
 * Drives the game's window from the test side over its own Xlib connection. The constructor finds
 * a viewable top-level window by its caption and gives it the keyboard focus. The display
 * connection and window id it keeps are used by every later call. Screenshots are read pixel by
 * pixel into an IMAGE. Keys are sent by running xdotool as a child process on the same display,
 * and a close is sent as a WM_DELETE_WINDOW client message. The destructor closes the connection.
 */
#include "e2e/game_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "e2e/child_process.h"

namespace {
constexpr const char* xdotool_path = "/usr/bin/xdotool";

// A window that disappears under a request is an error the tests report themselves; Xlib's
// default handler would end the test program instead.
int note_error(Display*, XErrorEvent*) { return 0; }

// Counts the zero bits below the lowest set bit, e.g. 0xFF00 gives 8; a mask of 0 gives 0.
int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Masks the pixel, shifts the channel down and keeps its low 8 bits, e.g. pixel 0xAA5533 with mask
// 0x00FF00 gives 0x55.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    return static_cast<uint8_t>((pixel & mask) >> shift_of(mask));
}
}  // namespace

std::string screenshot_folder() { return E2E_SCREENSHOT_DIR; }

GAME_WINDOW::GAME_WINDOW(const std::string& display_to_use, const std::string& caption)
    : display_name(display_to_use) {
    // The handler is process-wide and is set before connecting, so errors on this connection reach
    // it.
    XSetErrorHandler(note_error);
    display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot connect to the X server at " + display_name);
    }
    // Auto-repeat is a setting of the whole server; the sync makes it take effect before the first
    // key is sent.
    XAutoRepeatOff(display);
    XSync(display, False);
    // `find` is retried until it returns a window or `patience` runs out; `window` stays 0 when it
    // never does.
    const bool found = wait_until(
        [&] {
            window = find(caption);
            return window != 0;
        },
        patience);
    if (!found) {
        // A throwing constructor never runs the destructor, so the connection is closed here.
        XCloseDisplay(display);
        throw std::runtime_error("no viewable window captioned \"" + caption + "\" appeared");
    }
    // Plain Xvfb has no window manager to give the window the keyboard.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

GAME_WINDOW::~GAME_WINDOW() { XCloseDisplay(display); }

// Only direct children of the root are searched. The first one whose name equals the caption
// exactly and that is viewable wins; 0 means none was found or the tree query failed.
unsigned long GAME_WINDOW::find(const std::string& caption) const {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) ==
        0) {
        return 0;
    }
    // The child list is freed by XFree on every return below.
    std::unique_ptr<Window, decltype(&XFree)> owned(children, &XFree);
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            const bool named = caption == name;
            // The name is freed before the attribute check so no path leaks it.
            XFree(name);
            if (named && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                return children[i];
            }
        }
    }
    return 0;
}

// Each call asks the server again; the value-initialized attributes keep zeros in any field the
// call does not fill.
int GAME_WINDOW::width() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes.width;
}

int GAME_WINDOW::height() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes.height;
}

int GAME_WINDOW::depth() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes.depth;
}

// Depth of the default screen's root, not of the game window.
int GAME_WINDOW::root_depth() const { return DefaultDepth(display, DefaultScreen(display)); }

std::string GAME_WINDOW::caption() const {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return "";
    }
    std::string result(name);
    XFree(name);
    return result;
}

// The size is read first, so the image covers the whole window as it is at that moment.
IMAGE GAME_WINDOW::screenshot() const {
    const int w = width();
    const int h = height();
    XImage* raw = XGetImage(display, window, 0, 0, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (raw == nullptr) {
        throw std::runtime_error("cannot take a screenshot: the window is gone");
    }
    // XDestroyImage is a macro over the image's own destroy routine.
    auto destroy = [](XImage* image) { XDestroyImage(image); };
    // Frees the XImage on return and also if filling `result` throws.
    std::unique_ptr<XImage, decltype(destroy)> shot(raw, destroy);
    IMAGE result(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // XGetPixel decodes the image's own pixel format, and the colour masks then split the
            // value into channels.
            const unsigned long pixel = XGetPixel(raw, x, y);
            result.set(x, y,
                       RGB{channel(pixel, raw->red_mask), channel(pixel, raw->green_mask),
                           channel(pixel, raw->blue_mask)});
        }
    }
    return result;
}

std::optional<IMAGE> GAME_WINDOW::wait_for_screen(
    const std::function<bool(const IMAGE&)>& condition, const std::string& name,
    DURATION timeout) const {
    // Holds the latest screenshot, so that on timeout the last thing seen can be saved.
    std::optional<IMAGE> last;
    const bool seen = wait_until(
        [&] {
            last = screenshot();
            return condition(*last);
        },
        timeout);
    if (seen) {
        return last;
    }
    // The folder is created on demand, and the file is `<name>.ppm` in it.
    std::filesystem::create_directories(screenshot_folder());
    last->write_ppm(screenshot_folder() + "/" + name + ".ppm");
    return std::nullopt;
}

// Runs against this connection's display name and waits up to `patience` for xdotool to end; any
// nonzero exit status throws.
void GAME_WINDOW::xdotool(const std::string& action, const std::string& key) const {
    LAUNCH launch;
    launch.command = {xdotool_path, action, key};
    launch.set = {"DISPLAY=" + display_name};
    const ENDING ending = run_to_end(launch, patience);
    if (ending.exit_status != 0) {
        throw std::runtime_error("xdotool " + action + " " + key + " failed");
    }
}

void GAME_WINDOW::press(const std::string& key) const { xdotool("keydown", key); }

void GAME_WINDOW::release(const std::string& key) const { xdotool("keyup", key); }

void GAME_WINDOW::tap(const std::string& key) const { xdotool("key", key); }

void GAME_WINDOW::request_close() const {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 because the data is sent as longs: the atom, then the time.
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window, which is the
    // game.
    XSendEvent(display, window, False, NoEventMask, &message);
    // Flushes, so the request has reached the server before this returns.
    XSync(display, False);
}

#include "e2e/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {
// Wide enough for the 840 x 640 window at the top-left corner, at the usual true-colour depth.
constexpr const char* screen_geometry = "1024x768x24";
constexpr const char* xvfb = "/usr/bin/Xvfb";

// Reads the display number that Xvfb writes, followed by a line feed, on its -displayfd.
std::string display_number_from(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<DURATION>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("Xvfb did not name its display in time");
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1) {
            throw std::runtime_error("Xvfb ended before naming its display");
        }
        number += c;
    }
    number.pop_back();
    return number;
}
}  // namespace

X_SERVER::X_SERVER() {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for Xvfb");
    }
    LAUNCH launch;
    launch.command = {xvfb,       "-displayfd", "3", "-nolisten",    "tcp",
                      "-noreset", "-screen",    "0", screen_geometry};
    launch.passed_descriptor = channel[1];
    try {
        server = std::make_unique<CHILD_PROCESS>(launch);
    } catch (...) {
        ::close(channel[0]);
        ::close(channel[1]);
        throw;
    }
    ::close(channel[1]);  // the server holds its own copy; ours would hide its end
    try {
        name = ":" + display_number_from(channel[0]);
    } catch (...) {
        ::close(channel[0]);
        throw;
    }
    ::close(channel[0]);
}

X_SERVER::~X_SERVER() {
    // A clean stop removes the display's socket.
    server->end(SIGTERM, patience);
}

const std::string& X_SERVER::display() const { return name; }

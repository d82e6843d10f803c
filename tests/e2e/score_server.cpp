/*
 * Listens for the game's report on the loopback address at the port fixed at build time. `receive`
 * waits with poll for a connection, accepts one, and collects its bytes until the game closes its
 * side. `score_from` then folds those bytes into the score, big-endian.
 */
#include "e2e/score_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
// poll takes milliseconds, the unit of DURATION; a timeout of 0 only checks, as connection_waiting
// does.
bool readable(int fd, DURATION timeout) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, static_cast<int>(timeout.count())) > 0;
}

// Reads until the peer's orderly end; false on a reset or at the deadline.
bool read_to_end(int connection, std::vector<uint8_t>& bytes, DURATION timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Recomputed each pass, so all chunks share one deadline instead of each getting the whole
        // timeout.
        const auto left =
            std::chrono::duration_cast<DURATION>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readable(connection, left)) {
            return false;
        }
        uint8_t chunk[64];
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        // recv gives 0 only once the peer has shut its side: the whole report is in.
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}
}  // namespace

SCORE_SERVER::SCORE_SERVER() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot make a socket: ") + std::strerror(errno));
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // earlier games' TIME_WAIT
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(E2E_SCORE_SERVER_PORT);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        // Kept before close, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(fd);
        throw std::runtime_error(
            "cannot listen on 127.0.0.1:" + std::to_string(E2E_SCORE_SERVER_PORT) + ": " + reason);
    }
}

SCORE_SERVER::~SCORE_SERVER() { ::close(fd); }

std::optional<std::vector<uint8_t>> SCORE_SERVER::receive(DURATION timeout) const {
    if (!readable(fd, timeout)) {
        return std::nullopt;
    }
    const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The same timeout bounds both the wait for a connection and this read, so a call can take up
    // to twice it.
    const bool ended = read_to_end(connection, bytes, timeout);
    ::close(connection);
    if (!ended) {
        return std::nullopt;
    }
    return bytes;
}

bool SCORE_SERVER::connection_waiting() const { return readable(fd, DURATION{0}); }

// Example: bytes 00 00 00 0F give 15; with more than four bytes only the last four count, and no
// bytes give 0.
int32_t score_from(const std::vector<uint8_t>& bytes) {
    uint32_t value = 0;
    for (uint8_t byte : bytes) {
        value = (value << 8) | byte;
    }
    return static_cast<int32_t>(value);
}

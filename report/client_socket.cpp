/*
 * Wraps one TCP descriptor aimed at a fixed IPv4 peer. The constructor makes the socket and stores
 * the address, connect_to_peer makes a single attempt, send_int32 writes the 4-byte value and
 * close_connection ends it. An interrupted connect is not retried but awaited with poll, after
 * check_interrupt has had its chance to throw. The descriptor is the only shared state;
 * close_connection sets it to -1 so the destructor does not close it twice.
 */
#include "report/client_socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/failure.h"
#include "support/interrupt.h"

namespace {
constexpr int wait_forever = -1;

std::string system_error() { return std::strerror(errno); }
}  // namespace

CLIENT_SOCKET::CLIENT_SOCKET(const in_addr& address, uint16_t port)
    : descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), peer{} {
    if (descriptor < 0) {
        throw FAILURE("no socket for the score server: " + system_error());
    }
    peer.sin_family = AF_INET;
    // The port is put in network byte order here; the address must already be in it.
    peer.sin_port = htons(port);
    peer.sin_addr = address;
}

CLIENT_SOCKET::~CLIENT_SOCKET() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

bool CLIENT_SOCKET::connect_to_peer() {
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) {
        return true;
    }
    if (errno != EINTR) {
        return false;
    }
    check_interrupt();
    return finish_interrupted_connect();
}

// An interrupted attempt goes on by itself: wait for its outcome as connect would have.
bool CLIENT_SOCKET::finish_interrupted_connect() const {
    pollfd watch{descriptor, POLLOUT, 0};
    // Waits with no time limit until the socket is writable, which is when the attempt has settled
    // either way; each signal lets check_interrupt throw before the wait starts again.
    while (::poll(&watch, 1, wait_forever) < 0) {
        if (errno != EINTR) {
            return false;
        }
        check_interrupt();
    }
    int outcome = 0;
    socklen_t size = sizeof outcome;
    // SO_ERROR holds the settled attempt's outcome, and 0 means connected.
    return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &outcome, &size) == 0 && outcome == 0;
}

void CLIENT_SOCKET::send_int32(int32_t value) {
    // For example, 1000 goes out as the bytes 00 00 03 E8, and -1 as FF FF FF FF.
    const uint32_t network_order = htonl(static_cast<uint32_t>(value));
    // MSG_NOSIGNAL: a reset connection must come back as an error, not kill the game.
    const ssize_t sent = ::send(descriptor, &network_order, sizeof network_order, MSG_NOSIGNAL);
    if (sent < 0) {
        throw FAILURE("sending the score failed: " + system_error());
    }
    if (sent != static_cast<ssize_t>(sizeof network_order)) {
        throw FAILURE("sending the score fell short: " + std::to_string(sent) + " of " +
                      std::to_string(sizeof network_order) + " bytes");
    }
}

void CLIENT_SOCKET::close_connection() {
    ::shutdown(descriptor, SHUT_RDWR);
    ::close(descriptor);
    // Marks the socket as closed, so the destructor skips it and native_handle gives -1.
    descriptor = -1;
}

int CLIENT_SOCKET::native_handle() const { return descriptor; }

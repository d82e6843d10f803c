#include "loopback.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// Bounds each single wait in poll, both for a connection and for each next chunk, so a silent peer
// makes the call return after 5 s rather than hang.
constexpr int patience_ms = 5000;
constexpr std::size_t read_chunk = 64;

// The message is built from errno, so this must be called straight after the failing call, before
// anything else can change errno.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

sockaddr_in loopback_endpoint(uint16_t port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    endpoint.sin_addr = loopback_address();
    return endpoint;
}
}  // namespace

DESCRIPTOR::DESCRIPTOR(int descriptor) : fd(descriptor) {}

DESCRIPTOR::~DESCRIPTOR() {
    if (fd >= 0) {
        ::close(fd);
    }
}

// The source is left at -1, a value the destructor skips, so only one object closes the
// descriptor.
DESCRIPTOR::DESCRIPTOR(DESCRIPTOR&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

// Swapping hands this object's old descriptor to the source, which closes it when it is destroyed.
DESCRIPTOR& DESCRIPTOR::operator=(DESCRIPTOR&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
}

int DESCRIPTOR::get() const { return fd; }

// SO_LINGER on with a zero timeout makes close abort the connection with a reset instead of an
// orderly end. fd becomes -1 so that the destructor does not close it a second time.
void DESCRIPTOR::reset_connection() {
    const linger abort_on_close{1, 0};
    if (::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close) != 0) {
        fail("SO_LINGER");
    }
    ::close(std::exchange(fd, -1));
}

// With port 0 the system picks a free port, and getsockname afterwards reads back the port really
// bound, which port() reports. SO_REUSEADDR allows a fixed port to be bound again while an earlier
// connection on it is still winding down.
LOOPBACK_PORT::LOOPBACK_PORT(MODE mode, uint16_t port, int backlog)
    : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), bound_port(0) {
    if (socket.get() < 0) {
        fail("socket");
    }
    const int yes = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in endpoint = loopback_endpoint(port);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0) {
        fail("bind 127.0.0.1:" + std::to_string(port));
    }
    // In any mode but LISTENING the socket stays bound without listening. The port is held, but
    // connections to it are refused.
    if (mode == LISTENING && ::listen(socket.get(), backlog) != 0) {
        fail("listen");
    }
    socklen_t size = sizeof endpoint;
    ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&endpoint), &size);
    bound_port = ntohs(endpoint.sin_port);
}

uint16_t LOOPBACK_PORT::port() const { return bound_port; }

// Polling first makes accept wait at most patience_ms. If no client connects in that time, it
// throws.
DESCRIPTOR LOOPBACK_PORT::accept_one() const {
    pollfd watch{socket.get(), POLLIN, 0};
    if (::poll(&watch, 1, patience_ms) != 1) {
        throw std::runtime_error("no connection came");
    }
    DESCRIPTOR connection(::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) {
        fail("accept");
    }
    return connection;
}

// Reads in 64-byte chunks until one of three things happens: recv returns 0 (orderly close,
// ended_in_order true), recv fails (false), or a poll times out (the flag keeps RECEIVED's own
// value). The accepted connection closes on return.
RECEIVED LOOPBACK_PORT::receive_one() const {
    const DESCRIPTOR connection = accept_one();
    RECEIVED received;
    pollfd watch{connection.get(), POLLIN, 0};
    while (::poll(&watch, 1, patience_ms) == 1) {
        unsigned char chunk[read_chunk];
        const ssize_t count = ::recv(connection.get(), chunk, sizeof chunk, 0);
        if (count <= 0) {
            received.ended_in_order = count == 0;
            break;
        }
        received.bytes.insert(received.bytes.end(), chunk, chunk + count);
    }
    return received;
}

// A zero timeout makes this return nullopt at once unless a client is already waiting. A waiting
// client is read as receive_one reads it.
std::optional<RECEIVED> LOOPBACK_PORT::receive_made() const {
    pollfd watch{socket.get(), POLLIN, 0};
    if (::poll(&watch, 1, 0) != 1) {
        return std::nullopt;
    }
    return receive_one();
}

in_addr loopback_address() {
    in_addr address{};
    address.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::size_t open_descriptors() {
    DIR* listing = ::opendir("/proc/self/fd");
    if (listing == nullptr) {
        fail("/proc/self/fd");
    }
    std::size_t count = 0;
    while (::readdir(listing) != nullptr) {
        ++count;
    }
    ::closedir(listing);
    return count;  // with ".", ".." and the listing's own: compare counts, not values
}

// A soft limit of 0 makes every new descriptor fail while those already open stay usable. The hard
// limit is untouched, so the destructor can put the saved limit back.
NO_DESCRIPTORS_LEFT::NO_DESCRIPTORS_LEFT() {
    if (::getrlimit(RLIMIT_NOFILE, &saved) != 0) {
        fail("getrlimit");
    }
    rlimit none = saved;
    none.rlim_cur = 0;
    if (::setrlimit(RLIMIT_NOFILE, &none) != 0) {
        fail("setrlimit");
    }
}

NO_DESCRIPTORS_LEFT::~NO_DESCRIPTORS_LEFT() { ::setrlimit(RLIMIT_NOFILE, &saved); }

#pragma once
// Servers for the score report's tests. They live on 127.0.0.1 only: no other address is ever
// a target.
#include <netinet/in.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// An owned descriptor, closed when released.
class DESCRIPTOR {
public:
    explicit DESCRIPTOR(int fd = -1);
    ~DESCRIPTOR();
    DESCRIPTOR(DESCRIPTOR&& other) noexcept;
    DESCRIPTOR& operator=(DESCRIPTOR&& other) noexcept;
    DESCRIPTOR(const DESCRIPTOR&) = delete;
    DESCRIPTOR& operator=(const DESCRIPTOR&) = delete;

    int get() const;

    // Drops the connection with a reset (SO_LINGER 0, then close) instead of an orderly end.
    void reset_connection();

private:
    int fd;
};

// What a server read on one connection.
struct RECEIVED {
    std::vector<unsigned char> bytes;
    bool ended_in_order = false;  // an orderly end of stream, not a reset or a time-out
};

// A TCP socket bound to 127.0.0.1, on an ephemeral port unless one is given.
class LOOPBACK_PORT {
public:
    enum MODE { LISTENING, NOT_LISTENING };

    explicit LOOPBACK_PORT(MODE mode, uint16_t port = 0, int backlog = 8);

    uint16_t port() const;

    // The next connection, waiting a few seconds at most for one.
    DESCRIPTOR accept_one() const;

    // Accepts the next connection and reads it to its end.
    RECEIVED receive_one() const;

    // The same for a connection that was already made, without waiting for one: none when no
    // client has connected.
    std::optional<RECEIVED> receive_made() const;

private:
    DESCRIPTOR socket;
    uint16_t bound_port;
};

in_addr loopback_address();

// How many descriptors the process has open.
std::size_t open_descriptors();

// Lowers the process's limit of open descriptors to nothing while it lives: no socket can be made.
// Sanitized builds cannot run under it, since their own checks open descriptors.
class NO_DESCRIPTORS_LEFT {
public:
    NO_DESCRIPTORS_LEFT();
    ~NO_DESCRIPTORS_LEFT();
    NO_DESCRIPTORS_LEFT(const NO_DESCRIPTORS_LEFT&) = delete;
    NO_DESCRIPTORS_LEFT& operator=(const NO_DESCRIPTORS_LEFT&) = delete;

private:
    rlimit saved{};
};

#ifdef __SANITIZE_ADDRESS__
constexpr bool descriptors_needed_by_sanitizers = true;
#else
constexpr bool descriptors_needed_by_sanitizers = false;
#endif

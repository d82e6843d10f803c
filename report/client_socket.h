#pragma once
// A blocking IPv4 TCP client socket that owns its descriptor: releasing it closes the socket.
#include <netinet/in.h>

#include <cstdint>

class CLIENT_SOCKET {
public:
    // Aimed at the peer, not yet connected. Throws FAILURE when the system gives no socket.
    CLIENT_SOCKET(const in_addr& address, uint16_t port);
    ~CLIENT_SOCKET();
    CLIENT_SOCKET(const CLIENT_SOCKET&) = delete;
    CLIENT_SOCKET& operator=(const CLIENT_SOCKET&) = delete;

    // One blocking attempt, with no time limit of its own. A refused or failed attempt leaves
    // the socket unconnected; an interrupt request during it throws FAILURE.
    bool connect_to_peer();

    // The value in 4 bytes, two's complement, big-endian, in a single send. Throws FAILURE when
    // the send fails or falls short; a broken connection never raises SIGPIPE.
    void send_int32(int32_t value);

    // Shuts both directions down and closes; releasing the socket then does nothing more.
    void close_connection();

    // The descriptor, for waiting on it; -1 once closed.
    int native_handle() const;

private:
    bool finish_interrupted_connect() const;

    int descriptor;
    sockaddr_in peer;
};

#pragma once
// The score server that the game reports to at its end, played by the test: it listens on
// the game's built-in address and port and collects what arrives.
#include <cstdint>
#include <optional>
#include <vector>

#include "e2e/wait.h"

class SCORE_SERVER {
public:
    SCORE_SERVER();  // listening once constructed; throws when the port is taken
    ~SCORE_SERVER();
    SCORE_SERVER(const SCORE_SERVER&) = delete;
    SCORE_SERVER& operator=(const SCORE_SERVER&) = delete;

    // The bytes of the next connection up to its orderly end; nothing when no connection
    // comes, or it does not end, in time.
    std::optional<std::vector<uint8_t>> receive(DURATION timeout = patience) const;

    // Whether a connection is waiting to be accepted now.
    bool connection_waiting() const;

private:
    int fd = -1;
};

// The score as the game sends it: a signed 32-bit integer, big-endian.
int32_t score_from(const std::vector<uint8_t>& bytes);

#pragma once
// The end-of-game report: the final score goes once to the built-in score server.
#include <cstdint>

class SCORE;

// The score server, fixed when the game is built.
extern const char* const score_server_host;  // dotted IPv4 address or host name
extern const uint16_t score_server_port;

class RESEAU {
public:
    // Sends the score's point to the score server, or says on standard output why it could not.
    // Throws FAILURE when no socket can be had, the send fails or an interrupt request comes.
    void make(const SCORE& score);

    bool online_or_not() const;
};

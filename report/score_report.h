#pragma once
// The score report aimed at any server; the game aims it at its built-in one (RESEAU).
#include <cstdint>
#include <string>

// One attempt: resolves the host (a dotted IPv4 address as is, a name to the resolver's first
// IPv4 answer), connects, sends the point as 4 big-endian bytes and closes. When the host gives
// no address or the connection fails, says so on standard output instead; the unconnected socket
// then waits for the next full release. Throws FAILURE when no socket can be had, the send
// fails, or an interrupt request comes before the connection is closed: then no message is
// written, and no byte is sent unless the request came after the send had begun.
void report_score(const std::string& host, uint16_t port, int32_t point);

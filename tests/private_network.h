#pragma once
// A network of the test's own. The game reports to 127.0.0.1:12345, which on the machine's own
// network anybody may hold: a listener left open by hand, or another checkout's tests. A test
// program that touches that address links private_network.cpp and so runs each of its tests in
// a new network namespace whose loopback is up and empty: the X server, the game and the score
// server that the test starts live in it too, since children keep their parent's network.
#include <string>

// Moves this process into a new network namespace with its loopback up: as root directly,
// otherwise inside a user namespace of its own. Must run before the process starts a thread.
// Returns an empty string, or why no such network could be had.
std::string enter_private_network();

#pragma once
// A network and X server files of the test's own. The game reports to 127.0.0.1:12345, which on
// the machine's own network anybody may hold: a listener left open by hand, or another checkout's
// tests. And the X server that a test starts names its files by display number, which servers in
// networks of their own all pick alike: the display's socket in /tmp/.X11-unix and the keyboard
// map it compiles into /var/lib/xkb, where one server would remove or read another's.
//
// A test program that touches that address or starts an X server links private_namespaces.cpp,
// and so runs each of its tests in new namespaces: a network whose loopback is up and empty, a
// view of the files with an empty folder of its own over each of those two, and System V shared
// memory of its own (where the X server and the game share their images). The X server, the game
// and the score server that the test starts live in them too, since children keep their parent's.
#include <string>

// Moves this process into those namespaces: as root directly, otherwise inside a user namespace
// of its own. Must run before the process starts a thread. Returns an empty string, or why they
// could not be had.
std::string enter_private_namespaces();

#pragma once
// The real game binary in the X server of DISPLAY: from its start to its first picture on the
// screen, then a few seconds of play with real keys and its peak memory.
#include <string>

int window_mode(const std::string& game_binary, int runs);

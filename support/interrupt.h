#pragma once
// Ctrl-C and termination requests end the game as unexpected failures, not as a quit.

// Installs the handlers. Must run before SDL starts, so that SDL keeps them instead of
// turning the signals into a window-close event.
void install_interrupt_handlers();

// Throws a FAILURE naming the signal when one has arrived since the handlers were installed.
void check_interrupt();

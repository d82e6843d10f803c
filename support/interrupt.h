#pragma once
// Ctrl-C and termination requests end the game as unexpected failures, not as a quit.
#include <functional>

// Installs the handlers. Must run before SDL starts, so that SDL keeps them instead of
// turning the signals into a window-close event.
void install_interrupt_handlers();

// Throws a FAILURE naming the signal when one has arrived since the handlers were installed.
void check_interrupt();

// check_interrupt, then the step with SIGINT and SIGTERM held back on this thread until the step
// is done: a request that comes after the check is taken only once the step has run, for the
// next check to see. So a step that must not run after a request never does.
void check_interrupt_then(const std::function<void()>& step);

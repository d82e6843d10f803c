#pragma once
// A program that a test runs: started with fork/exec, its standard output and error caught in
// files, and never outliving the object that started it.
#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/wait.h"

// How to start a program.
struct LAUNCH {
    std::vector<std::string> command;  // the program's path, then its arguments
    std::string directory = ".";
    std::vector<std::string> set;    // "NAME=value" entries added to the environment
    std::vector<std::string> unset;  // names taken out of the environment
    int passed_descriptor = -1;      // when set, this descriptor becomes the child's descriptor 3
};

// How a program ended.
struct ENDING {
    bool ended = false;      // false: still running at the deadline
    int exit_status = -1;    // the status it exited with, -1 when a signal killed it
    int killing_signal = 0;  // the signal that killed it, 0 when it exited
};
std::ostream& operator<<(std::ostream& out, const ENDING& ending);

class CHILD_PROCESS {
public:
    explicit CHILD_PROCESS(const LAUNCH& launch);
    ~CHILD_PROCESS();  // kills the program if it still runs
    CHILD_PROCESS(const CHILD_PROCESS&) = delete;
    CHILD_PROCESS& operator=(const CHILD_PROCESS&) = delete;

    pid_t id() const;
    void send_signal(int signal_number) const;

    // Waits for the program to end on its own; once ended, the same ending every time.
    ENDING wait_for_end(DURATION timeout);

    // Sends `signal_number` and waits; kills the program outright if that does not end it.
    ENDING end(int signal_number, DURATION timeout);

    std::string output() const;  // what it wrote on standard output so far
    std::string errors() const;  // what it wrote on standard error so far

private:
    bool reap();

    std::string folder;
    pid_t pid = -1;
    ENDING ending;
};

// Runs a short-lived program to its end; kills it if it outlasts `timeout`.
ENDING run_to_end(const LAUNCH& launch, DURATION timeout);

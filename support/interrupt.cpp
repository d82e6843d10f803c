#include "support/interrupt.h"

#include <pthread.h>

#include <csignal>
#include <cstring>
#include <string>

#include "support/failure.h"

namespace {
volatile std::sig_atomic_t received_signal = 0;

extern "C" void note_signal(int signal_number) { received_signal = signal_number; }

// Holds SIGINT and SIGTERM back on this thread while it lives; one that came meanwhile is taken
// as it goes.
class INTERRUPTS_HELD {
public:
    INTERRUPTS_HELD() {
        sigset_t requests;
        sigemptyset(&requests);
        sigaddset(&requests, SIGINT);
        sigaddset(&requests, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &requests, &before);
    }
    ~INTERRUPTS_HELD() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    INTERRUPTS_HELD(const INTERRUPTS_HELD&) = delete;
    INTERRUPTS_HELD& operator=(const INTERRUPTS_HELD&) = delete;

private:
    sigset_t before{};
};
}  // namespace

void install_interrupt_handlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call such as the score report's connect returns at once.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void check_interrupt() {
    const int signal_number = received_signal;
    if (signal_number != 0) {
        throw FAILURE(std::string("interrupted by ") +
                      (signal_number == SIGINT ? "SIGINT" : "SIGTERM"));
    }
}

void check_interrupt_then(const std::function<void()>& step) {
    const INTERRUPTS_HELD held;
    check_interrupt();
    step();
}

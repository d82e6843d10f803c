#include <cstdio>
#include <exception>

#include "game/the_maker.h"
#include "support/failure.h"
#include "support/interrupt.h"

int main() {
    install_interrupt_handlers();
    THE_MAKER maker;
    try {
        maker.make();
    } catch (const std::exception& failure) {
        std::fflush(stdout);
        std::fputs(failure_report(failure.what()).c_str(), stderr);
        return 1;  // the maker, and all it holds, is released on the way out
    }
    return 0;
}

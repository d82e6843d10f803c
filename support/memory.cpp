#include "support/memory.h"

std::vector<std::shared_ptr<void>>& MEMORY::waiting_list() {
    static std::vector<std::shared_ptr<void>> waiting;
    return waiting;
}

void MEMORY::full_collect() {
    // Swap first: releasing an object may let go of others, which then wait for the next one.
    std::vector<std::shared_ptr<void>> releasing;
    releasing.swap(waiting_list());
    releasing.clear();
}

std::size_t MEMORY::waiting() { return waiting_list().size(); }

/*
 * Keeps one trail of routine names for the whole process, filled by ROUTINE destructors while an
 * exception unwinds through them, and turns a failure message plus that trail into report text.
 */
#include "support/failure.h"

#include <utility>

namespace {
constexpr std::size_t trail_reserve = 64;

std::vector<const char*>& trail_store() {
    static std::vector<const char*> trail = [] {
        std::vector<const char*> t;
        t.reserve(trail_reserve);  // unwinding must not need to allocate
        return t;
    }();
    return trail;
}
}  // namespace

FAILURE::FAILURE(std::string what) : message(std::move(what)) {}

const char* FAILURE::what() const noexcept { return message.c_str(); }

ROUTINE::ROUTINE(const char* routine_name)
    : name(routine_name), exceptions_at_entry(std::uncaught_exceptions()) {
    // Touching the store here builds it before any failure, so its first use never happens during
    // unwinding.
    trail_store();
}

ROUTINE::~ROUTINE() {
    auto& trail = trail_store();
    // A count above the one taken at entry means an exception is passing through this routine;
    // once the reserved capacity is full, further names are dropped so the vector does not grow.
    if (std::uncaught_exceptions() > exceptions_at_entry && trail.size() < trail.capacity()) {
        trail.push_back(name);
    }
}

const std::vector<const char*>& ROUTINE::trail() { return trail_store(); }

void ROUTINE::clear_trail() { trail_store().clear(); }

std::string failure_report(const std::string& what) {
    std::string report = "grimvale: failure: " + what + "\n";
    for (const char* routine : ROUTINE::trail()) {
        report += "  in ";
        report += routine;
        report += "\n";
    }
    return report;
}

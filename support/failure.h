#pragma once
// Failures that the game does not handle, and the trail of routines they came through.
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// An unexpected failure: ends the game with a report on standard error and status 1.
class FAILURE : public std::exception {
public:
    explicit FAILURE(std::string what);
    const char* what() const noexcept override;

private:
    std::string message;
};

// Names the routine it lives in. When a failure unwinds through it, the name joins the
// trail, innermost first, so the report can tell where the failure came from.
class ROUTINE {
public:
    explicit ROUTINE(const char* name);
    ~ROUTINE();
    ROUTINE(const ROUTINE&) = delete;
    ROUTINE& operator=(const ROUTINE&) = delete;

    // The routines the last failure unwound through, innermost first.
    static const std::vector<const char*>& trail();
    static void clear_trail();

private:
    const char* name;
    int exceptions_at_entry;
};

// Throws a FAILURE naming the check when the condition does not hold. The message is put
// together from its parts only then, since checks stand in every frame; a part may be a
// routine that gives text, such as SDL's reason, which is asked for only then too.
template <typename... PARTS>
void check(bool condition, const PARTS&... parts) {
    if (condition) {
        return;
    }
    std::string what;
    const auto append = [&what](const auto& part) {
        if constexpr (std::is_invocable_v<decltype(part)>) {
            what += part();
        } else {
            what += part;
        }
    };
    (append(parts), ...);
    throw FAILURE(std::move(what));
}

// The text that goes to standard error for a failure: what failed, then the trail.
std::string failure_report(const std::string& what);

#pragma once
// Failures that the game does not handle, and the trail of routines they came through.
#include <exception>
#include <string>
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

// Throws a FAILURE naming the check when the condition does not hold.
void check(bool condition, const std::string& what);

// The text that goes to standard error for a failure: what failed, then the trail.
std::string failure_report(const std::string& what);

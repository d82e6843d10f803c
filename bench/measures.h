#pragma once
// Small tools shared by the benchmark's measures: the clock, sample statistics, the figures
// printed as name=value lines for bench/run, and child processes.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using CLOCK = std::chrono::steady_clock;  // CLOCK_MONOTONIC: comparable across processes

double microseconds(CLOCK::duration d);
int64_t nanoseconds_now();  // CLOCK's reading, for handing to another process

class SAMPLES {
public:
    void add(double value) { values.push_back(value); }
    std::size_t count() const { return values.size(); }
    double median() const { return quantile(0.5); }
    double quantile(double q) const;
    double mean() const;

private:
    std::vector<double> values;
};

// One figure, as bench/run reads it.
void report(const std::string& name, double value);
void report(const std::string& name, const std::string& value);

// How a child ended and the most memory it ever held.
struct CHILD_END {
    int status = 0;  // as waitpid gives it
    long max_rss_kib = 0;
};

// Starts `command` in `directory` with the `set` "NAME=value" entries added to its environment
// and its standard output on `output` (standard error goes to /dev/null).
pid_t spawn(const std::vector<std::string>& command, const std::string& directory,
            const std::vector<std::string>& set, int output);
CHILD_END wait_for(pid_t child);

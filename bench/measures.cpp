/*
 * Implements the benchmark's shared tools: clock readings turned into microseconds or raw
 * nanoseconds, nearest-rank quantiles and means over SAMPLES, flushed name=value report lines, and
 * starting and reaping child processes. spawn and wait_for go as a pair: wait_for reaps the pid
 * that spawn returns and also returns that child's peak resident memory.
 */
#include "measures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

double microseconds(CLOCK::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

int64_t nanoseconds_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(CLOCK::now().time_since_epoch())
        .count();
}

// Sorts a copy, so the order in which samples were added is kept, and picks the nearest rank. With
// 4 samples, last is 3 and q 0.5 gives lround(1.5), which is 2, the upper of the two middle
// values. q 0 and q 1 give the minimum and maximum, and q is expected between them. An empty set
// gives 0.
double SAMPLES::quantile(double q) const {
    if (values.empty()) {
        return 0.0;
    }
    std::vector<double> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    const auto last = static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::lround(q * last))];
}

double SAMPLES::mean() const {
    if (values.empty()) {
        return 0.0;
    }
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Flushes after every line, so a reader on the other end of a pipe gets each figure as soon as it
// is printed.
void report(const std::string& name, double value) {
    std::printf("%s=%.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

void report(const std::string& name, const std::string& value) {
    std::printf("%s=%s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

// The argv pointers point into the strings of command, which the forked child still holds when it
// calls execv.
pid_t spawn(const std::vector<std::string>& command, const std::string& directory,
            const std::vector<std::string>& set, int output) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on but putenv, which this process, single
        // threaded when it spawns, may make.
        for (const std::string& entry : set) {
            putenv(const_cast<char*>(entry.c_str()));
        }
        // If /dev/null cannot be opened, quiet is -1, the dup2 onto standard error fails and the
        // child ends with 127. A failed execv also ends it with 127. _exit skips the parent's
        // atexit handlers and stdio buffers.
        const int quiet = open("/dev/null", O_WRONLY);
        if (chdir(directory.c_str()) != 0 || dup2(output, STDOUT_FILENO) < 0 ||
            dup2(quiet, STDERR_FILENO) < 0) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Blocks until that child ends. status is the raw wait status, so 0 means a normal exit with code
// 0.
CHILD_END wait_for(pid_t child) {
    CHILD_END end;
    rusage usage{};
    if (wait4(child, &end.status, 0, &usage) != child) {
        throw std::runtime_error("cannot wait for a child process");
    }
    end.max_rss_kib = usage.ru_maxrss;
    return end;
}

/*
 * Runs a program as a child with fork and execve, sending its standard output and error to two
 * files in a fresh temporary folder. The constructor builds argv and the environment before
 * forking, so the child only redirects descriptors, changes directory and execs. reap polls
 * waitpid without blocking and records the ending once; wait_for_end and end are built on it, and
 * end escalates to SIGKILL. The destructor kills and reaps a child that has not ended, then
 * deletes the folder.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
constexpr const char* output_file = "stdout";
constexpr const char* errors_file = "stderr";
// The first descriptor after standard input, output and error.
constexpr int child_passed_descriptor = 3;
// Exit status of a child whose chdir or execve failed, so the test sees an ordinary exit rather
// than a crash.
constexpr int exec_failed_status = 127;

// Text before the first '='; with no '=', find gives npos and the whole entry is the name.
std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The parent's environment with the launch's names taken out and its entries added.
std::vector<std::string> environment_for(const LAUNCH& launch) {
    // Names of set entries are removed as well, so "PATH=/x" replaces an inherited PATH instead of
    // duplicating it.
    std::vector<std::string> removed = launch.unset;
    for (const std::string& entry : launch.set) {
        removed.push_back(name_of(entry));
    }
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::find(removed.begin(), removed.end(), name_of(*entry)) == removed.end()) {
            result.emplace_back(*entry);
        }
    }
    result.insert(result.end(), launch.set.begin(), launch.set.end());
    return result;
}

// The pointers point into the strings of texts, which must outlive them and stay unresized; the
// trailing nullptr ends the array as execve requires.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

int open_for_writing(const std::string& path) {
    // O_CLOEXEC keeps the parent's copy from reaching other children; the copies that dup2 makes
    // in the child do not inherit the flag and survive exec.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    return fd;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void become(const LAUNCH& launch, int out, int err, char** argv, char** envp) {
    if (launch.passed_descriptor >= 0) {
        ::dup2(launch.passed_descriptor, child_passed_descriptor);
    }
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // Descriptors from 4 (or from 3 when none was passed) are closed, so the program inherits only
    // 0, 1, 2 and perhaps 3.
    const int first_closed = launch.passed_descriptor >= 0 ? child_passed_descriptor + 1 : 3;
    ::close_range(static_cast<unsigned>(first_closed), UINT_MAX, 0);
    // chdir comes after the redirection, so its failure still exits with 127 and writes to the
    // caught files.
    if (::chdir(launch.directory.c_str()) != 0) {
        ::_exit(exec_failed_status);
    }
    ::execve(argv[0], argv, envp);
    ::_exit(exec_failed_status);
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const ENDING& ending) {
    if (!ending.ended) {
        return out << "still running";
    }
    if (ending.killing_signal != 0) {
        return out << "killed by signal " << ending.killing_signal;
    }
    return out << "exited with status " << ending.exit_status;
}

CHILD_PROCESS::CHILD_PROCESS(const LAUNCH& launch) {
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the folder's path.
    char pattern[] = "/tmp/grimvale-e2e-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error(std::string("cannot make a folder for output: ") +
                                 std::strerror(errno));
    }
    folder = pattern;
    const int out = open_for_writing(folder + "/" + output_file);
    const int err = open_for_writing(folder + "/" + errors_file);
    std::vector<std::string> arguments = launch.command;
    std::vector<std::string> environment = environment_for(launch);
    std::vector<char*> argv = pointers_to(arguments);
    std::vector<char*> envp = pointers_to(environment);
    // The child never returns from become; the parent closes both file descriptors before checking
    // for a failed fork.
    pid = ::fork();
    if (pid == 0) {
        become(launch, out, err, argv.data(), envp.data());
    }
    ::close(out);
    ::close(err);
    if (pid < 0) {
        throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
    }
}

// A blocking waitpid after SIGKILL leaves no zombie; removal errors are ignored.
CHILD_PROCESS::~CHILD_PROCESS() {
    if (!ending.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

pid_t CHILD_PROCESS::id() const { return pid; }

void CHILD_PROCESS::send_signal(int signal_number) const {
    // After reaping, the pid may belong to another process, so no signal is sent then.
    if (!ending.ended) {
        ::kill(pid, signal_number);
    }
}

// With WNOHANG, waitpid returns 0 while the child runs; once an ending is recorded it is never
// changed, and exit_status stays -1 for a child that a signal killed.
bool CHILD_PROCESS::reap() {
    if (ending.ended) {
        return true;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) {
        return false;
    }
    ending.ended = true;
    if (WIFSIGNALED(status)) {
        ending.killing_signal = WTERMSIG(status);
    } else {
        ending.exit_status = WEXITSTATUS(status);
    }
    return true;
}

ENDING CHILD_PROCESS::wait_for_end(DURATION timeout) {
    // wait_until calls reap until it returns true or the timeout passes; on timeout ending.ended
    // stays false.
    wait_until([this] { return reap(); }, timeout);
    return ending;
}

ENDING CHILD_PROCESS::end(int signal_number, DURATION timeout) {
    send_signal(signal_number);
    // The second wait gets the full timeout again, so end can take up to twice the timeout.
    if (!wait_for_end(timeout).ended) {
        send_signal(SIGKILL);
        wait_for_end(timeout);
    }
    return ending;
}

std::string CHILD_PROCESS::output() const { return read_file(folder + "/" + output_file); }

std::string CHILD_PROCESS::errors() const { return read_file(folder + "/" + errors_file); }

ENDING run_to_end(const LAUNCH& launch, DURATION timeout) {
    CHILD_PROCESS child(launch);
    const ENDING ending = child.wait_for_end(timeout);
    // A child that outlasts the timeout gets SIGKILL and up to one more timeout to be reaped.
    if (!ending.ended) {
        return child.end(SIGKILL, timeout);
    }
    return ending;
}

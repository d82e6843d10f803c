#include "private_network.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
std::string system_error(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.flush();
    return static_cast<bool>(file);
}

// Without root, a user namespace of our own gives the right to make a network namespace. The
// user keeps its own ids in it, so the files that the test writes stay the user's.
std::string enter_user_and_network_namespace() {
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        return system_error("unshare(CLONE_NEWUSER | CLONE_NEWNET)");
    }
    if (!write_file("/proc/self/setgroups", "deny") ||
        !write_file("/proc/self/uid_map", uid + " " + uid + " 1") ||
        !write_file("/proc/self/gid_map", gid + " " + gid + " 1")) {
        return "cannot map the user into its new user namespace";
    }
    return "";
}

std::string loopback_up() {
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0) {
        return system_error("socket for the loopback's flags");
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    std::string failure;
    if (::ioctl(control, SIOCGIFFLAGS, &request) != 0) {
        failure = system_error("reading the loopback's flags");
    } else {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (::ioctl(control, SIOCSIFFLAGS, &request) != 0) {
            failure = system_error("bringing the loopback up");
        }
    }
    ::close(control);
    return failure;
}

// Every test of the program starts in its network: a test that cannot have one fails at once,
// on this one line, rather than later on a score that went elsewhere. It exits rather than
// failing through GoogleTest, which would mark the tests skipped, and CTest pass them as such.
class PRIVATE_NETWORK_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string why = enter_private_network();
        if (!why.empty()) {
            std::fprintf(stderr, "no network of the test's own for 127.0.0.1:12345: %s\n",
                         why.c_str());
            std::exit(EXIT_FAILURE);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const private_network =
    ::testing::AddGlobalTestEnvironment(new PRIVATE_NETWORK_ENVIRONMENT);
}  // namespace

std::string enter_private_network() {
    if (::unshare(CLONE_NEWNET) != 0) {
        const std::string as_root = system_error("unshare(CLONE_NEWNET)");
        const std::string as_user = enter_user_and_network_namespace();
        if (!as_user.empty()) {
            return as_root + "; " + as_user;
        }
    }
    return loopback_up();
}

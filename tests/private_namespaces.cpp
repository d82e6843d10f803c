#include "private_namespaces.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
constexpr int private_namespaces = CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWIPC;
constexpr const char* private_namespaces_named = "CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWIPC";

// The folders where an X server keeps files named by its display number, with the modes that
// the X server and the xserver-common package give them. Without root the X server writes its
// keyboard map to /tmp instead, unless it may write here: the folder of the test's own, which
// the user mounts and so owns, lets it.
struct X_SERVER_FOLDER {
    const char* path;
    mode_t mode;
};
constexpr X_SERVER_FOLDER x_server_folders[] = {{"/tmp/.X11-unix", 01777}, {"/var/lib/xkb", 0755}};

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.flush();
    return static_cast<bool>(file);
}

// Without root, a user namespace of our own gives the right to make the others. The user keeps
// its own ids in it, so the files that the test writes stay the user's.
std::string enter_user_namespace_and_the_others() {
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | private_namespaces) != 0) {
        return system_error(std::string("unshare(CLONE_NEWUSER | ") + private_namespaces_named +
                            ")");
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

// A folder that is missing is made as the first X server on the machine would make it: the
// empty folder mounted over it needs somewhere to stand.
std::string empty_folder_over(const X_SERVER_FOLDER& folder) {
    const std::string path = folder.path;
    if (::mkdir(folder.path, folder.mode) == 0) {
        if (::chmod(folder.path, folder.mode) != 0) {
            return system_error("setting the mode of " + path);
        }
    } else if (errno != EEXIST) {
        return system_error("making " + path);
    }
    char options[16];
    std::snprintf(options, sizeof options, "mode=%o", static_cast<unsigned>(folder.mode));
    if (::mount("tmpfs", folder.path, "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
        return system_error("mounting an empty folder over " + path);
    }
    return "";
}

// Mounts made from here on must stay in this process's view of the files: where the machine
// shares its mounts, they would otherwise reach the machine's view too.
std::string x_server_files_of_our_own() {
    if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) {
        return system_error("keeping the test's mounts from the machine");
    }
    for (const X_SERVER_FOLDER& folder : x_server_folders) {
        const std::string failure = empty_folder_over(folder);
        if (!failure.empty()) {
            return failure;
        }
    }
    return "";
}

// Every test of the program starts in its namespaces: a test that cannot have them fails at
// once, on this one line, rather than later on a score that went elsewhere or an X server that
// another one undid. It exits rather than failing through GoogleTest, which would mark the tests
// skipped, and CTest pass them as such.
class PRIVATE_NAMESPACES_ENVIRONMENT : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string why = enter_private_namespaces();
        if (!why.empty()) {
            std::fprintf(stderr, "no network and X server files of the test's own: %s\n",
                         why.c_str());
            std::exit(EXIT_FAILURE);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const private_namespaces_environment =
    ::testing::AddGlobalTestEnvironment(new PRIVATE_NAMESPACES_ENVIRONMENT);
}  // namespace

std::string enter_private_namespaces() {
    if (::unshare(private_namespaces) != 0) {
        const std::string as_root =
            system_error(std::string("unshare(") + private_namespaces_named + ")");
        const std::string as_user = enter_user_namespace_and_the_others();
        if (!as_user.empty()) {
            return as_root + "; " + as_user;
        }
    }
    const std::string network = loopback_up();
    if (!network.empty()) {
        return network;
    }
    return x_server_files_of_our_own();
}

// The files that a test's X server names by its display number. Servers of tests that run side
// by side all pick the same display, so each test must keep these to itself.
#include "e2e/x_server.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <string>

namespace {
dev_t device_of(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}
}  // namespace

TEST(XServerFiles, LieInFoldersOfTheTestsOwn) {
    const X_SERVER server;
    for (const std::string folder : {"/tmp/.X11-unix", "/var/lib/xkb"}) {
        SCOPED_TRACE(folder);
        struct statfs filesystem {};
        ASSERT_EQ(::statfs(folder.c_str(), &filesystem), 0);
        EXPECT_EQ(filesystem.f_type, TMPFS_MAGIC);
        EXPECT_NE(device_of(folder), device_of(folder + "/.."));
        // Without root, the server compiles its keyboard map into /tmp unless it may write here.
        EXPECT_EQ(::access(folder.c_str(), W_OK | X_OK), 0);
    }
    struct stat socket {};
    ASSERT_EQ(::stat(("/tmp/.X11-unix/X" + server.display().substr(1)).c_str(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
}

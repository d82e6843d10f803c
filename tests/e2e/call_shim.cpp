// Preloaded into the real game (LD_PRELOAD) by the failure tests; every call goes on to the
// real library.
// - TTF_Quit and SDL_Quit append their names, one a line, to the file that
//   GRIMVALE_E2E_CALL_LOG names: the order of the shutdown.
// - With GRIMVALE_E2E_HOLD_PORT set, a TCP connect to that port that succeeds returns only once
//   the peer has ended or reset the connection (or after hold_limit_ms): the server's reset then
//   surely comes before the game's send, which on loopback it could never otherwise outrun.
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr int hold_limit_ms = 10000;

template <typename FUNCTION>
FUNCTION* next(const char* name) {
    return reinterpret_cast<FUNCTION*>(::dlsym(RTLD_NEXT, name));
}

void log_call(const char* name) {
    const char* path = std::getenv("GRIMVALE_E2E_CALL_LOG");
    if (path == nullptr) {
        return;
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    const std::size_t length = std::strlen(name);
    if (::write(fd, name, length) == static_cast<ssize_t>(length)) {
        (void)::write(fd, "\n", 1);
    }
    ::close(fd);
}

bool held_port(const sockaddr* address) {
    const char* port = std::getenv("GRIMVALE_E2E_HOLD_PORT");
    if (port == nullptr || address == nullptr || address->sa_family != AF_INET) {
        return false;
    }
    const auto* peer = reinterpret_cast<const sockaddr_in*>(address);
    return ntohs(peer->sin_port) == std::atoi(port);
}
}  // namespace

extern "C" {

void TTF_Quit(void) {
    log_call("TTF_Quit");
    next<void()>("TTF_Quit")();
}

void SDL_Quit(void) {
    log_call("SDL_Quit");
    next<void()>("SDL_Quit")();
}

int connect(int fd, const sockaddr* address, socklen_t length) {
    const int result = next<int(int, const sockaddr*, socklen_t)>("connect")(fd, address, length);
    if (result == 0 && held_port(address)) {
        pollfd ended{fd, POLLRDHUP, 0};
        (void)::poll(&ended, 1, hold_limit_ms);
    }
    return result;
}
}

// The end of the game through the game's own routines: the scene's fin and the maker's make,
// headless, reporting to the built-in score server in the test's own network. The program is
// linked with --wrap for the library calls of the last steps (the audio device's close, the
// report's resolve, connect and send, SDL_ttf's shutdown), which gives each step a seam: the test
// raises an interrupt request there, or notes there what state the game is in.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/the_maker.h"
#include "pushed_events.h"
#include "report/loopback.h"
#include "report/reseau.h"
#include "scene_fixture.h"
#include "sound/sound_manager.h"
#include "support/failure.h"
#include "support/interrupt.h"
#include "support/memory.h"

namespace {
using BYTES = std::vector<unsigned char>;
using ::testing::HasSubstr;

enum class STEP { NONE, AUDIO_CLOSE, RESOLVE, CONNECT, SEND };
enum class WHEN { AS_IT_STARTS, ONCE_IT_RETURNED };

// What the seams do, and what they saw.
struct SEAMS {
    bool armed = false;
    STEP interrupt_at = STEP::NONE;
    WHEN interrupt_when = WHEN::AS_IT_STARTS;
    int signal = 0;
    bool quit_once_the_window_is_up = false;

    std::string steps_taken;   // the report's steps that reached the system, in order
    bool signal_held = false;  // the raised request was still waiting, held back, after the raise
    int report_socket = -1;
    int device_open_at_connect = -1;
    bool audio_is_open_at_connect = true;
    std::optional<std::size_t> waiting_at_ttf_quit;
    bool report_socket_open_at_ttf_quit = true;
};
SEAMS seams;

// SDL_mixer's own answer: 0 once the device is closed.
int audio_device_open() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels);
}

// A seam: notes the report's step, and raises the test's request when it is due there.
void at(STEP step, WHEN when, const char* name) {
    if (!seams.armed) return;
    if (when == WHEN::AS_IT_STARTS && name != nullptr) {
        seams.steps_taken += seams.steps_taken.empty() ? name : std::string(" ") + name;
    }
    if (seams.interrupt_at == step && seams.interrupt_when == when) {
        std::raise(seams.signal);
        sigset_t pending;
        sigpending(&pending);
        seams.signal_held = sigismember(&pending, seams.signal) == 1;
    }
}

// Keeps the errno of the wrapped call for its caller, whatever the seam does after it.
template <class CALL>
auto wrapped(STEP step, const char* name, CALL call) {
    at(step, WHEN::AS_IT_STARTS, name);
    const auto result = call();
    const int error = errno;
    at(step, WHEN::ONCE_IT_RETURNED, name);
    errno = error;
    return result;
}
}  // namespace

extern "C" {
int __real_inet_pton(int family, const char* text, void* address);
int __real_connect(int socket, const sockaddr* address, socklen_t size);
ssize_t __real_send(int socket, const void* bytes, size_t count, int flags);
void __real_Mix_CloseAudio();
void __real_TTF_Quit();
void __real_SDL_WM_SetCaption(const char* title, const char* icon);

int __wrap_inet_pton(int family, const char* text, void* address) {
    return wrapped(STEP::RESOLVE, "resolve",
                   [&] { return __real_inet_pton(family, text, address); });
}

int __wrap_connect(int socket, const sockaddr* address, socklen_t size) {
    if (seams.armed) {
        seams.report_socket = socket;
        seams.device_open_at_connect = audio_device_open();
        seams.audio_is_open_at_connect = SOUND_MANAGER::audio_is_open;
    }
    return wrapped(STEP::CONNECT, "connect", [&] { return __real_connect(socket, address, size); });
}

ssize_t __wrap_send(int socket, const void* bytes, size_t count, int flags) {
    return wrapped(STEP::SEND, "send", [&] { return __real_send(socket, bytes, count, flags); });
}

void __wrap_Mix_CloseAudio() {
    wrapped(STEP::AUDIO_CLOSE, nullptr, [] {
        __real_Mix_CloseAudio();
        return 0;
    });
}

void __wrap_TTF_Quit() {
    if (seams.armed) {
        seams.waiting_at_ttf_quit = MEMORY::waiting();
        seams.report_socket_open_at_ttf_quit = ::fcntl(seams.report_socket, F_GETFD) != -1;
    }
    __real_TTF_Quit();
}

// The caption is set once the window is up, when SDL can queue the player's close request.
void __wrap_SDL_WM_SetCaption(const char* title, const char* icon) {
    __real_SDL_WM_SetCaption(title, icon);
    if (seams.armed && seams.quit_once_the_window_is_up) {
        ASSERT_TRUE(pushed(event_of_type(SDL_QUIT)));
    }
}
}

namespace {
constexpr int32_t final_score = 15;
const BYTES final_score_bytes{0x00, 0x00, 0x00, 0x0F};

class END_OF_GAME : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(score_server_host) != "127.0.0.1") {
            GTEST_SKIP() << "built for " << score_server_host << "; these tests serve 127.0.0.1";
        }
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        MEMORY().full_collect();
        data.emplace();
    }
    void TearDown() override {
        seams = SEAMS{};
        data.reset();
    }

    std::optional<DATA_DIR> data;
};

struct INTERRUPTED_END {
    const char* name;
    STEP step;
    WHEN when;
    int signal;
    LOOPBACK_PORT::MODE server;
    const char* steps_taken;
    bool held;                      // the request waits until the step is done
    std::optional<BYTES> received;  // none: no connection reached the server
};

void PrintTo(const INTERRUPTED_END& row, std::ostream* out) { *out << row.name; }

class END_OF_GAME_INTERRUPTED : public END_OF_GAME,
                                public ::testing::WithParamInterface<INTERRUPTED_END> {};

// Runs the end of a game set up here with the row's interrupt request, and tells on standard
// error how it ended. Runs in a process of its own: the handlers stay for good once installed.
[[noreturn]] void end_interrupted_game(const INTERRUPTED_END& row) {
    install_interrupt_handlers();  // before SDL starts, as the game does
    AFFICHER scene;
    scene.initialisation();
    scene.l_objet_score->set_point(final_score);
    seams.armed = true;
    seams.interrupt_at = row.step;
    seams.interrupt_when = row.when;
    seams.signal = row.signal;
    std::string ending = "no failure";
    ::testing::internal::CaptureStdout();
    try {
        scene.fin();
    } catch (const FAILURE& failure) {
        ending = failure.what();
    }
    const std::string written = ::testing::internal::GetCapturedStdout();
    std::fprintf(stderr, "%s; steps [%s]; held %d; written [%s]\n", ending.c_str(),
                 seams.steps_taken.c_str(), seams.signal_held ? 1 : 0, written.c_str());
    std::_Exit(0);  // the scene and SDL are left as a failure leaves them
}

std::optional<BYTES> bytes_of(const std::optional<RECEIVED>& received) {
    if (!received) return std::nullopt;
    return received->bytes;
}

// A request that comes at any step of the end of the game, up to the report's close, ends it as a
// failure that names the signal, with no message of the report; no byte goes out unless the send
// was already under way.
TEST_P(END_OF_GAME_INTERRUPTED, IsAFailureAndNoByteGoesOutBeforeTheSend) {
    const INTERRUPTED_END& row = GetParam();
    const LOOPBACK_PORT server(row.server, score_server_port);
    const std::string ending =
        std::string("interrupted by ") + (row.signal == SIGINT ? "SIGINT" : "SIGTERM") +
        "; steps [" + row.steps_taken + "]; held " + (row.held ? "1" : "0") + "; written []";

    EXPECT_EXIT(end_interrupted_game(row), ::testing::ExitedWithCode(0), HasSubstr(ending));

    if (row.server == LOOPBACK_PORT::LISTENING) {
        EXPECT_EQ(bytes_of(server.receive_made()), row.received);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, END_OF_GAME_INTERRUPTED,
    ::testing::Values(
        INTERRUPTED_END{"DuringTheAudioClose", STEP::AUDIO_CLOSE, WHEN::AS_IT_STARTS, SIGINT,
                        LOOPBACK_PORT::LISTENING, "", false, std::nullopt},
        INTERRUPTED_END{"DuringTheResolve", STEP::RESOLVE, WHEN::AS_IT_STARTS, SIGTERM,
                        LOOPBACK_PORT::LISTENING, "resolve", false, std::nullopt},
        INTERRUPTED_END{"DuringARefusedConnect", STEP::CONNECT, WHEN::AS_IT_STARTS, SIGINT,
                        LOOPBACK_PORT::NOT_LISTENING, "resolve connect", false, std::nullopt},
        INTERRUPTED_END{"BetweenTheConnectAndTheSend", STEP::CONNECT, WHEN::ONCE_IT_RETURNED,
                        SIGTERM, LOOPBACK_PORT::LISTENING, "resolve connect", false, BYTES{}},
        INTERRUPTED_END{"DuringTheSend", STEP::SEND, WHEN::AS_IT_STARTS, SIGINT,
                        LOOPBACK_PORT::LISTENING, "resolve connect send", true, final_score_bytes}),
    [](const ::testing::TestParamInfo<INTERRUPTED_END>& row) {
        return std::string(row.param.name);
    });

// Against a server that never answers, music still playing would play on through the wait.
TEST_F(END_OF_GAME, TheAudioDeviceIsClosedBeforeTheReportConnects) {
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING, score_server_port);
    auto scene = std::make_unique<AFFICHER>();
    scene->initialisation();
    scene->l_objet_score->set_point(final_score);
    ASSERT_NE(audio_device_open(), 0) << "the device never opened";
    seams.armed = true;

    scene->fin();

    EXPECT_EQ(seams.steps_taken, "resolve connect send");
    EXPECT_EQ(seams.device_open_at_connect, 0);
    EXPECT_FALSE(seams.audio_is_open_at_connect);
    EXPECT_EQ(server.receive_one().bytes, final_score_bytes);
    seams.armed = false;
    shut_down(scene);
}

// With nobody listening the report lets its socket go; the maker's last full release must close
// it before SDL_ttf and SDL stop.
TEST_F(END_OF_GAME, TheMakersLastFullReleaseClosesTheReportsSocketBeforeSdlTtfStops) {
    const LOOPBACK_PORT nobody(LOOPBACK_PORT::NOT_LISTENING, score_server_port);
    seams.armed = true;
    seams.quit_once_the_window_is_up = true;
    ::testing::internal::CaptureStdout();

    THE_MAKER().make();

    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Ne peut pas se connecter"));
    ASSERT_NE(seams.report_socket, -1) << "the report never connected";
    ASSERT_TRUE(seams.waiting_at_ttf_quit.has_value()) << "SDL_ttf was never stopped";
    EXPECT_EQ(*seams.waiting_at_ttf_quit, 0u);
    EXPECT_FALSE(seams.report_socket_open_at_ttf_quit);
}
}  // namespace

// The score report against real servers on 127.0.0.1.
#include "report/score_report.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "loopback.h"
#include "report/client_socket.h"
#include "support/failure.h"
#include "support/interrupt.h"
#include "support/memory.h"

namespace {
using BYTES = std::vector<unsigned char>;

// The resolver rejects a name with an empty label before it sends any query, so this name fails
// without leaving the machine.
const char* const unresolvable_host = "no-such-host..invalid";

std::string report_output(const std::string& host, uint16_t port, int32_t point) {
    testing::internal::CaptureStdout();
    report_score(host, port, point);
    return testing::internal::GetCapturedStdout();
}

std::string no_connection_message(const std::string& host, uint16_t port) {
    return "Ne peut pas se connecter a l'adresse " + host + ":" + std::to_string(port) + ".\n";
}

class REPORT : public testing::Test {
protected:
    void TearDown() override { MEMORY().full_collect(); }
};

struct SENT_CASE {
    int32_t point;
    BYTES bytes;
};

void PrintTo(const SENT_CASE& sent, std::ostream* out) { *out << sent.point; }

class REPORT_SENT : public REPORT, public testing::WithParamInterface<SENT_CASE> {};

// The server neither accepts nor reads until the report has returned: the report must not wait
// for it.
TEST_P(REPORT_SENT, ServerReceivesExactlyFourBigEndianBytesThenAnOrderlyEnd) {
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING);
    const std::size_t descriptors_before = open_descriptors();
    const std::size_t waiting_before = MEMORY::waiting();

    EXPECT_EQ(report_output("127.0.0.1", server.port(), GetParam().point), "");
    EXPECT_EQ(open_descriptors(), descriptors_before);
    EXPECT_EQ(MEMORY::waiting(), waiting_before);

    const RECEIVED received = server.receive_one();
    EXPECT_EQ(received.bytes, GetParam().bytes);
    EXPECT_TRUE(received.ended_in_order);
}

INSTANTIATE_TEST_SUITE_P(
    Points, REPORT_SENT,
    testing::Values(SENT_CASE{0, {0x00, 0x00, 0x00, 0x00}}, SENT_CASE{15, {0x00, 0x00, 0x00, 0x0F}},
                    SENT_CASE{1000, {0x00, 0x00, 0x03, 0xE8}},
                    SENT_CASE{-5, {0xFF, 0xFF, 0xFF, 0xFB}},
                    SENT_CASE{std::numeric_limits<int32_t>::max(), {0x7F, 0xFF, 0xFF, 0xFF}},
                    SENT_CASE{std::numeric_limits<int32_t>::min(), {0x80, 0x00, 0x00, 0x00}}));

TEST_F(REPORT, HostNameGoesToItsIpv4Address) {
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING);
    EXPECT_EQ(report_output("localhost", server.port(), 1000), "");
    EXPECT_EQ(server.receive_one().bytes, (BYTES{0x00, 0x00, 0x03, 0xE8}));
}

class REPORT_REFUSED : public REPORT, public testing::WithParamInterface<const char*> {};

// The unconnected socket stays open until the full release after the game.
TEST_P(REPORT_REFUSED, SaysSoWithTheHostAsWrittenAndLetsTheSocketGo) {
    const LOOPBACK_PORT nobody(LOOPBACK_PORT::NOT_LISTENING);
    const std::size_t descriptors_before = open_descriptors();
    const std::size_t waiting_before = MEMORY::waiting();

    EXPECT_EQ(report_output(GetParam(), nobody.port(), 15),
              no_connection_message(GetParam(), nobody.port()));
    EXPECT_EQ(MEMORY::waiting(), waiting_before + 1);
    EXPECT_EQ(open_descriptors(), descriptors_before + 1);

    MEMORY().full_collect();
    EXPECT_EQ(open_descriptors(), descriptors_before);
}

INSTANTIATE_TEST_SUITE_P(Hosts, REPORT_REFUSED, testing::Values("127.0.0.1", "localhost"));

TEST_F(REPORT, UnresolvableNameSaysSoAndMakesNoSocket) {
    const std::size_t descriptors_before = open_descriptors();
    const std::size_t waiting_before = MEMORY::waiting();
    EXPECT_EQ(report_output(unresolvable_host, 12345, 15),
              std::string("Erreur: Adresse ") + unresolvable_host + " non reconnue!\n");
    EXPECT_EQ(open_descriptors(), descriptors_before);
    EXPECT_EQ(MEMORY::waiting(), waiting_before);
}

TEST_F(REPORT, SocketThatCannotBeMadeIsAFailureAndWritesNothing) {
    if (descriptors_needed_by_sanitizers) {
        GTEST_SKIP() << "the sanitizers' own checks need descriptors";
    }
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING);
    ROUTINE::clear_trail();
    testing::internal::CaptureStdout();
    // The limit is lifted while the failure unwinds, before anything handles it.
    EXPECT_THROW(
        {
            const NO_DESCRIPTORS_LEFT limit;
            report_score("127.0.0.1", server.port(), 15);
        },
        FAILURE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_FALSE(ROUTINE::trail().empty());
    EXPECT_STREQ(ROUTINE::trail().front(), "report_score");
}

// Whether the client has already taken note of the reset when it sends: then the send meets a
// closed pipe, which would raise SIGPIPE and kill the test unless the send asks for an error.
class SEND_AFTER_RESET : public testing::TestWithParam<bool> {};

TEST_P(SEND_AFTER_RESET, IsAFailure) {
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING);
    CLIENT_SOCKET client(loopback_address(), server.port());
    ASSERT_TRUE(client.connect_to_peer());
    server.accept_one().reset_connection();

    pollfd watch{client.native_handle(), POLLIN, 0};
    ASSERT_EQ(::poll(&watch, 1, 5000), 1);
    if (GetParam()) {
        int pending = 0;
        socklen_t size = sizeof pending;
        ::getsockopt(client.native_handle(), SOL_SOCKET, SO_ERROR, &pending, &size);
        ASSERT_EQ(pending, ECONNRESET);
    }
    EXPECT_THROW(client.send_int32(15), FAILURE);
}

INSTANTIATE_TEST_SUITE_P(ResetNoted, SEND_AFTER_RESET, testing::Bool());

// A connection attempt that blocks: a listener whose queue of finished connections is full
// drops new attempts, which then wait for a place as for a server that does not answer.
class BLOCKED_CONNECTIONS {
public:
    BLOCKED_CONNECTIONS() : server(LOOPBACK_PORT::LISTENING, 0, 0) {
        for (int attempt = 0; attempt < max_fillers; ++attempt) {
            DESCRIPTOR client(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            const sockaddr_in endpoint = server_endpoint();
            ::connect(client.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
            pollfd watch{client.get(), POLLOUT, 0};
            if (::poll(&watch, 1, settle_ms) == 0) {
                return;  // this one waits: the queue is full
            }
            fillers.push_back(std::move(client));
        }
        throw std::runtime_error("the listener's queue never filled");
    }

    uint16_t port() const { return server.port(); }

    // Makes room for one more connection.
    void take_one() { server.accept_one(); }

    RECEIVED receive_one() const { return server.receive_one(); }

private:
    static constexpr int max_fillers = 16;
    static constexpr int settle_ms = 200;

    sockaddr_in server_endpoint() const {
        sockaddr_in endpoint{};
        endpoint.sin_family = AF_INET;
        endpoint.sin_port = htons(server.port());
        endpoint.sin_addr = loopback_address();
        return endpoint;
    }

    LOOPBACK_PORT server;
    std::vector<DESCRIPTOR> fillers;
};

bool blocked_in_connect(pid_t thread) {
    std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    state >> number;
    return number == SYS_connect;
}

// Sends the signal to the calling thread once it is blocked in connect, then runs the follow-up.
class SIGNAL_IN_CONNECT {
public:
    template <class FOLLOW_UP>
    SIGNAL_IN_CONNECT(int signal_number, FOLLOW_UP follow_up)
        : target(::pthread_self()), target_id(::gettid()) {
        sender = std::thread([this, signal_number, follow_up] {
            if (wait_until_blocked_in_connect()) {
                ::pthread_kill(target, signal_number);
                follow_up();
            }
        });
    }
    ~SIGNAL_IN_CONNECT() { sender.join(); }
    SIGNAL_IN_CONNECT(const SIGNAL_IN_CONNECT&) = delete;
    SIGNAL_IN_CONNECT& operator=(const SIGNAL_IN_CONNECT&) = delete;

private:
    // False when the thread never got there: the report went another way, which the test shows.
    bool wait_until_blocked_in_connect() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!blocked_in_connect(target_id)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    pthread_t target;
    pid_t target_id;
    std::thread sender;
};

using REPORT_INTERRUPTED = REPORT;

// Ctrl-C ends the game as an unexpected failure; the handlers it installs stay for the process,
// hence the separate process.
TEST_F(REPORT_INTERRUPTED, InterruptRequestDuringConnectIsAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            BLOCKED_CONNECTIONS server;
            install_interrupt_handlers();
            testing::internal::CaptureStdout();
            try {
                const SIGNAL_IN_CONNECT interrupt(SIGINT, [] {});
                report_score("127.0.0.1", server.port(), 15);
            } catch (const FAILURE& failure) {
                const std::string written = testing::internal::GetCapturedStdout();
                std::fprintf(stderr, "%s [%s]\n", failure.what(), written.c_str());
                std::exit(0);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "interrupted by SIGINT \\[\\]");
}

extern "C" void ignore_signal(int) {}

// Another signal only interrupts the wait: the attempt goes on and the score still goes out once
// the server makes room.
TEST_F(REPORT_INTERRUPTED, OtherSignalDuringConnectDoesNotStopTheReport) {
    struct sigaction handler {};
    handler.sa_handler = ignore_signal;  // no SA_RESTART: connect returns EINTR
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGUSR1, &handler, &saved), 0);

    BLOCKED_CONNECTIONS server;
    std::string written;
    {
        const SIGNAL_IN_CONNECT signal(SIGUSR1, [&server] { server.take_one(); });
        written = report_output("127.0.0.1", server.port(), 1000);
    }
    ::sigaction(SIGUSR1, &saved, nullptr);

    EXPECT_EQ(written, "");
    EXPECT_EQ(server.receive_one().bytes, (BYTES{0x00, 0x00, 0x03, 0xE8}));
}
}  // namespace

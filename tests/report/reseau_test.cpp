// The game's report through its built-in settings. These tests take port 12345 on 127.0.0.1 and
// run only while the game is built for that server.
#include "report/reseau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/score.h"
#include "loopback.h"
#include "support/failure.h"
#include "support/memory.h"

namespace {
constexpr uint16_t default_port = 12345;

class RESEAU_BUILT_IN : public testing::Test {
protected:
    void SetUp() override {
        if (std::string(score_server_host) != "127.0.0.1" || score_server_port != default_port) {
            GTEST_SKIP() << "built for " << score_server_host << ":" << score_server_port
                         << "; these tests aim at 127.0.0.1:12345 only";
        }
        score.make();
    }
    // The full collect releases whatever the report left waiting, such as the socket that failed
    // to connect.
    void TearDown() override { MEMORY().full_collect(); }

    // Captures standard output only while RESEAU().make runs, so an empty result means the report
    // printed nothing.
    std::string report_output() {
        testing::internal::CaptureStdout();
        RESEAU().make(score);
        return testing::internal::GetCapturedStdout();
    }

    SCORE score;
};

TEST_F(RESEAU_BUILT_IN, SendsTheScoreToTheBuiltInServer) {
    const LOOPBACK_PORT server(LOOPBACK_PORT::LISTENING, default_port);
    score.set_point(1000);
    EXPECT_EQ(report_output(), "");
    const RECEIVED received = server.receive_one();
    // 1000 is 0x3E8, so the server must read the four big-endian bytes 00 00 03 E8.
    EXPECT_EQ(received.bytes, (std::vector<unsigned char>{0x00, 0x00, 0x03, 0xE8}));
    EXPECT_TRUE(received.ended_in_order);
}

TEST_F(RESEAU_BUILT_IN, NobodyListeningSaysSoAndTheFullReleaseClosesTheSocket) {
    const LOOPBACK_PORT nobody(LOOPBACK_PORT::NOT_LISTENING, default_port);
    const std::size_t descriptors_before = open_descriptors();

    EXPECT_EQ(report_output(), "Ne peut pas se connecter a l'adresse 127.0.0.1:12345.\n");
    // The unconnected socket is still open here, one descriptor more than before, until the full
    // collect just below closes it.
    EXPECT_EQ(open_descriptors(), descriptors_before + 1);

    MEMORY().full_collect();
    EXPECT_EQ(open_descriptors(), descriptors_before);
}

TEST_F(RESEAU_BUILT_IN, SocketThatCannotBeMadeNamesTheReportInTheTrail) {
    if (descriptors_needed_by_sanitizers) {
        GTEST_SKIP() << "the sanitizers' own checks need descriptors";
    }
    // Cleared first so that the two names checked below come from this one report.
    ROUTINE::clear_trail();
    // The limit is lifted while the failure unwinds, before anything handles it.
    EXPECT_THROW(
        {
            const NO_DESCRIPTORS_LEFT limit;
            RESEAU().make(score);
        },
        FAILURE);

    const std::vector<const char*>& trail = ROUTINE::trail();
    // Exactly two names are expected, report_score first and RESEAU.make second.
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_STREQ(trail[0], "report_score");
    EXPECT_STREQ(trail[1], "RESEAU.make");
}
}  // namespace

// The game's window, the ways the game ends, and what each end reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

#include "e2e/game_session.h"

using ::testing::HasSubstr;

namespace {
constexpr int window_width = 840;
constexpr int window_height = 640;
const std::vector<uint8_t> score_of_no_hit{0, 0, 0, 0};

const std::string unreachable_message = std::string("Ne peut pas se connecter a l'adresse ") +
                                        E2E_SCORE_SERVER_HOST + ":" +
                                        std::to_string(E2E_SCORE_SERVER_PORT) + ".\n";
}  // namespace

TEST(Window, Is840By640AtTheScreensDepthCaptionedGrimvale) {
    GAME_SESSION session;
    const GAME_WINDOW& window = session.window();
    EXPECT_EQ(window.width(), window_width);
    EXPECT_EQ(window.height(), window_height);
    EXPECT_EQ(window.depth(), window.root_depth());
    EXPECT_EQ(window.caption(), "Grimvale");
}

struct GAME_END {
    const char* name;
    std::function<void(GAME_SESSION&)> act;
    int exit_status;
    bool reports_score;
    const char* on_stderr;  // what the failure report names; nullptr: no report
};

class Ending : public ::testing::TestWithParam<GAME_END> {};

// Only a quit by the player reports the score: an interrupt is a failure and skips the end
// of the game.
TEST_P(Ending, HasItsStatusAndReport) {
    const GAME_END& end = GetParam();
    GAME_SESSION session;
    end.act(session);
    const ENDING ending = session.game().wait_for_end(patience);

    EXPECT_EQ(ending.exit_status, end.exit_status) << ending;
    if (end.reports_score) {
        EXPECT_EQ(session.score_server().receive(), score_of_no_hit);
        EXPECT_EQ(session.game().errors(), "");
    } else {
        EXPECT_FALSE(session.score_server().connection_waiting());
        EXPECT_THAT(session.game().errors(), HasSubstr(end.on_stderr));
    }
    EXPECT_EQ(session.game().output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Game, Ending,
    ::testing::Values(
        GAME_END{"Escape", [](GAME_SESSION& s) { s.window().tap("Escape"); }, 0, true, nullptr},
        GAME_END{"CloseRequest", [](GAME_SESSION& s) { s.window().request_close(); }, 0, true,
                 nullptr},
        GAME_END{"Interrupt", [](GAME_SESSION& s) { s.game().send_signal(SIGINT); }, 1, false,
                 "SIGINT"},
        GAME_END{"Termination", [](GAME_SESSION& s) { s.game().send_signal(SIGTERM); }, 1,
                 false, "SIGTERM"}),
    [](const ::testing::TestParamInfo<GAME_END>& end) { return end.param.name; });

TEST(ScoreReport, NobodyListeningIsToldOnStandardOutputAndTheGameEndsNormally) {
    GAME_SESSION session(SCORE_PORT::UNUSED);
    const ENDING ending = session.quit_with_escape();
    EXPECT_EQ(ending.exit_status, 0) << ending;
    EXPECT_EQ(session.game().output(), unreachable_message);
}

TEST(NoDisplay, EndsWithStatusOneAndSaysWhy) {
    SCORE_SERVER score_server;
    // Without X, SDL would fall back to drawing in the terminal; a desktop without a display
    // server is what this case means.
    LAUNCH launch = game_launch("");
    launch.set.push_back("SDL_VIDEODRIVER=x11");
    CHILD_PROCESS game(launch);
    const ENDING ending = game.wait_for_end(patience);
    EXPECT_EQ(ending.exit_status, 1) << ending;
    EXPECT_THAT(game.errors(), HasSubstr("video"));
    EXPECT_FALSE(score_server.connection_waiting());
}

// The game's window as the player's desktop sees it.
#include <gtest/gtest.h>

#include "e2e/game_session.h"

namespace {
constexpr int window_width = 840;
constexpr int window_height = 640;
}  // namespace

TEST(Window, Is840By640AtTheScreensDepthCaptionedGrimvale) {
    GAME_SESSION session;
    const GAME_WINDOW& window = session.window();
    EXPECT_EQ(window.width(), window_width);
    EXPECT_EQ(window.height(), window_height);
    EXPECT_EQ(window.depth(), window.root_depth());
    EXPECT_EQ(window.caption(), "Grimvale");
}

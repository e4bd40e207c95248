#include <gtest/gtest.h>

#include "shell/game_context.h"
#include "shell/game_screen.h"
#include "shell/progress_window.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// The demo game starts without a single complaint, and its progress list has one line per loading step.
TEST(DemoGame, StartsCleanlyAndItsProgressListFitsTheLoadingSteps) {
    testing::TestGame game;
    game.folder.CopyDemoGame();
    GameScreen(game.context).Load();
    EXPECT_EQ(game.TakeLog(), "");
    EXPECT_EQ(game.TakeOutput(), "");
    const ProgressWindow& progress = *game.context.ProgressBar;
    EXPECT_EQ(progress.TicksRegistered(), progress.StepIndex());
    EXPECT_EQ(progress.PercentText(), "100% loaded");
    EXPECT_TRUE(game.context.GlobalObjects->Contains("handcursor"));
}

}  // namespace
}  // namespace pellavan

#include <gtest/gtest.h>

#include "engine/global_lookups.h"
#include "games/puzzle/puzzle_run_state.h"
#include "games/puzzle/question_entry.h"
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

// Every question of the puzzle question list names a shared sound the game has loaded, and the demo's
// items have a question for each state they take.
TEST(DemoGame, EveryPuzzleQuestionPlaysASharedSound) {
    testing::TestGame game;
    game.folder.CopyDemoGame();
    GameScreen(game.context).Load();
    LoadPuzzleQuestions(game.context);
    ASSERT_TRUE(PuzzleRunState::Of(game.context).questions);
    for (const QuestionEntry& entry : *PuzzleRunState::Of(game.context).questions) {
        SCOPED_TRACE(entry.strPuzzleName);
        EXPECT_TRUE(GetGlobalSoundState(game.context, entry.strSoundName));
    }
    for (const char* state : {"blue", "solid", "liquid"})
        EXPECT_NE(QuestionSoundFor(game.context, state), "");
    EXPECT_EQ(game.TakeLog(), "");
}

}  // namespace
}  // namespace pellavan

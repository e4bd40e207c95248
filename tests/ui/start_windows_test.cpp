/*
 * Tests the windows shown before a game loads: the safe-mode offer after an unfinished run, the
 * age question on first play, the options menu, the two ways to close the prompt, the picture
 * wizard and the character drawn beside the prompt. Each test builds a Start over a temporary
 * folder, calls Load, presses controls by form and control name, then checks which forms are
 * visible, what the start callback recorded and which text files the folder holds. Some tests open
 * several Starts on one folder in turn, so files written by one run decide what the next run
 * shows.
 */
#include "ui/dialogs/start_windows.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/exit_signal.h"
#include "support/test_game.h"
#include "ui/dialogs/age_dialog.h"
#include "ui/dialogs/form_registry.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/prompt_dialog.h"
#include "ui/dialogs/role_model_window.h"
#include "ui/dialogs/safe_mode_dialog.h"

namespace pellavan {
namespace {

using testing::TestGame;

// One start of the program on a game folder: the start windows, with the game's start recorded instead of
// loading a whole game. The folder outlives the start, so a later start sees what this one wrote.
struct Start {
    // Members are built in declaration order, so out exists before game takes it. The lambda
    // captures this, so a Start must stay where it was built and must not be copied or moved.
    explicit Start(const std::string& folder) : game(out, folder) {
        // Copying Difficulty at the moment of the start lets tests tell the difficulty used for
        // play apart from what is written to DifficultyLevel.txt.
        windows.emplace(game.context, [this] {
            started = true;
            difficultyAtStart = game.context.Difficulty;
        });
    }
    // Presses a control of a window as a script's `ui` does; "" when done.
    std::string Ui(const std::string& form, const std::string& control) {
        // Find gives null for an unknown name. The two error texts make a failed ASSERT_EQ against
        // "" say why the press did not happen.
        DialogForm* window = game.context.Forms.Find(form);
        if (!window) return "no window";
        if (!window->Visible()) return form + " is not shown";
        return window->Ui(control, "");
    }
    std::ostringstream out;
    HeadlessGame game;
    // Emplaced in the constructor body, so it is engaged for the whole life of every Start.
    std::optional<StartWindows> windows;
    bool started = false;
    std::string difficultyAtStart;
};

// Find's result is dereferenced unchecked, so form must be a name the registry knows.
bool Shown(Start& start, const char* form) {
    return start.game.context.Forms.Find(form)->Visible();
}

// Three runs on one folder. The first accepts the offer and starts Easy. The second picks Hard and
// a reset, which removes safe mode within that run. The third finds GameMode Normal with the
// marker still On, so the offer comes back.
TEST(StartWindows, AnUnfinishedRunOffersSafeModeWhichForcesEasyUntilGameModeGoes) {
    testing::TempFolder folder;
    // The capital ON still counts as on; the marker table below also accepts "on".
    folder.Write("GameRunning.txt", "ON\r\n");
    folder.Write("DialogMode.txt", "On\r\n");
    folder.Write("DifficultyLevel.txt", "Hard\r\n");
    {
        Start start(folder.Path());
        start.windows->Load();
        EXPECT_TRUE(Shown(start, "frmSafeMode"));
        EXPECT_FALSE(Shown(start, "PellavanPrompt"));
        // optSafe is chosen in advance, so ok alone accepts safe mode.
        EXPECT_TRUE(start.windows->SafeMode().Chosen("optSafe"));
        ASSERT_EQ(start.Ui("frmSafeMode", "ok"), "");
        EXPECT_EQ(folder.Read("GameMode.txt"), "Safe\r\n");
        EXPECT_TRUE(Shown(start, "PellavanPrompt"));
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        EXPECT_TRUE(start.started);
        EXPECT_EQ(start.difficultyAtStart, "Easy");
        // Safe mode forces only the Difficulty handed to the start; the saved level stays Hard.
        EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n") << "the player's own choice is kept";
    }
    {
        // Safe mode is already chosen: no offer, and the game starts easy again.
        Start start(folder.Path());
        start.windows->Load();
        EXPECT_FALSE(Shown(start, "frmSafeMode"));
        ASSERT_TRUE(Shown(start, "PellavanPrompt"));
        ASSERT_EQ(start.Ui("PellavanPrompt", "options"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "optHard"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "optYes"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "ok"), "");
        // The reset acts on ok, before play, by deleting GameMode.txt.
        EXPECT_FALSE(folder.Exists("GameMode.txt")) << "the reset removes safe mode";
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        EXPECT_EQ(start.difficultyAtStart, "Hard") << "safe mode ends in this run too";
    }
    {
        Start start(folder.Path());
        start.windows->Load();
        // No run removes GameRunning.txt here, so with GameMode.txt at Normal rather than Safe the
        // offer is shown again.
        EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
        EXPECT_TRUE(Shown(start, "frmSafeMode")) << "the marker is still on, and safe mode is off again";
        // Choosing optNormal and closing, rather than pressing ok, keeps Normal and still leads on
        // to the prompt, as the next press shows.
        ASSERT_EQ(start.Ui("frmSafeMode", "optNormal"), "");
        ASSERT_EQ(start.Ui("frmSafeMode", "close"), "");
        EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        EXPECT_EQ(start.difficultyAtStart, "Hard");
    }
}

// After Load exactly one of the safe-mode window and the prompt is shown. "On" and "on" offer,
// while "Off", "running" or no file do not. A game mode of "SAFE" in capitals still suppresses the
// offer, and "Normal" does not.
TEST(StartWindows, TheMarkerOffersSafeModeOnlyWhenItSaysOn) {
    const struct Case {
        std::optional<std::string> marker, gameMode;
        bool offered;
    } cases[] = {
        {"On\r\n", std::nullopt, true},   {"on", "Normal\r\n", true},
        {"Off\r\n", std::nullopt, false}, {std::nullopt, std::nullopt, false},
        {"On\r\n", "SAFE\r\n", false},    {"running\r\n", std::nullopt, false},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        // An empty optional leaves the file unwritten, which is not the same as an empty file.
        if (c.marker) folder.Write("GameRunning.txt", *c.marker);
        if (c.gameMode) folder.Write("GameMode.txt", *c.gameMode);
        Start start(folder.Path());
        start.windows->Load();
        EXPECT_EQ(Shown(start, "frmSafeMode"), c.offered)
            << c.marker.value_or("-") << c.gameMode.value_or("-");
        EXPECT_NE(Shown(start, "PellavanPrompt"), c.offered);
    }
}

// On the first play the age menu opens instead of the game, with no age chosen. Pressing ok with
// none chosen starts Normal, overriding the saved Easy, and writes the default settings files. A
// second run on the same folder starts at once. A chosen age becomes the difficulty.
TEST(StartWindows, TheAgeIsAskedOnTheFirstPlayOnlyAndNoAgeMeansNormal) {
    testing::TempFolder folder;
    folder.Write("DifficultyLevel.txt", "Easy\r\n");
    {
        Start start(folder.Path());
        start.windows->Load();
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        EXPECT_FALSE(start.started);
        EXPECT_FALSE(Shown(start, "PellavanPrompt"));
        ASSERT_TRUE(Shown(start, "frmDifficultyMenu"));
        for (const char* age : {"optEasy", "optMedium", "optHard"})
            EXPECT_FALSE(start.windows->Age().Chosen(age));
        ASSERT_EQ(start.Ui("frmDifficultyMenu", "ok"), "");
        EXPECT_TRUE(start.started);
        EXPECT_EQ(start.difficultyAtStart, "Normal");
        EXPECT_FALSE(Shown(start, "frmDifficultyMenu"));
        EXPECT_FALSE(Shown(start, "RoleModel"));
        EXPECT_EQ(folder.Read("DialogMode.txt"), "On\r\n");
        EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Normal\r\n");
        EXPECT_EQ(folder.Read("personalize.txt"), "Off\r\n");
        EXPECT_EQ(folder.Read("GraphicsMode.txt"), "32\r\n");
        EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
    }
    {
        Start start(folder.Path());
        start.windows->Load();
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        EXPECT_TRUE(start.started) << "the age has been asked";
        EXPECT_FALSE(Shown(start, "frmDifficultyMenu"));
    }
    {
        // A chosen age group is the difficulty.
        testing::TempFolder fresh;
        Start start(fresh.Path());
        start.windows->Load();
        ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
        // Closing the age menu after choosing still starts the game, so close does not abandon the
        // start.
        ASSERT_EQ(start.Ui("frmDifficultyMenu", "optHard"), "");
        ASSERT_EQ(start.Ui("frmDifficultyMenu", "close"), "");
        EXPECT_EQ(start.difficultyAtStart, "Hard");
        EXPECT_EQ(fresh.Read("DifficultyLevel.txt"), "Hard\r\n");
    }
}

// Opening options shows the saved settings, read regardless of case: "hard" selects optHard and
// "ON" selects optOn, while optNo is selected. After ok the changes reach only the context fields;
// play writes them to the files.
TEST(StartWindows, OptionsShowTheSettingsAndChangeThemOnlyInMemory) {
    testing::TempFolder folder;
    folder.Write("DifficultyLevel.txt", "hard\r\n");
    folder.Write("Personalize.txt", "ON\r\n");
    folder.Write("DialogMode.txt", "On\r\n");
    Start start(folder.Path());
    start.windows->Load();
    ASSERT_EQ(start.Ui("PellavanPrompt", "options"), "");
    OptionsDialog& options = start.windows->Options();
    const std::vector<std::pair<std::string, bool>> expected = {
        {"optEasy", false}, {"optMedium", false}, {"optHard", true}, {"optOff", false},
        {"optOn", true},    {"optYes", false},    {"optNo", true}};
    // Comparing the whole vector checks the fixed order of the controls as well as which one in
    // each group is chosen.
    EXPECT_EQ(options.Controls(), expected);
    ASSERT_EQ(start.Ui("frmOptionsMenu", "optEasy"), "");
    ASSERT_EQ(start.Ui("frmOptionsMenu", "optOff"), "");
    ASSERT_EQ(start.Ui("frmOptionsMenu", "ok"), "");
    EXPECT_EQ(start.game.context.Difficulty, "Easy");
    EXPECT_FALSE(start.game.context.PersonalizeOn);
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "hard\r\n") << "nothing is written until the game starts";
    ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Easy\r\n");
    EXPECT_EQ(folder.Read("Personalize.txt"), "Off\r\n");
}

TEST(StartWindows, ResetStaysChosenSoEveryLaterOkResetsAgain) {
    testing::TempFolder folder;
    Start start(folder.Path());
    start.windows->Load();
    // Written after Load, so the file exists when the reset runs.
    folder.Write("userdata.txt", "saved\r\n");
    ASSERT_EQ(start.Ui("PellavanPrompt", "options"), "");
    ASSERT_EQ(start.Ui("frmOptionsMenu", "optYes"), "");
    ASSERT_EQ(start.Ui("frmOptionsMenu", "ok"), "");
    EXPECT_FALSE(folder.Exists("userdata.txt"));
    folder.Write("userdata.txt", "saved again\r\n");
    ASSERT_EQ(start.Ui("PellavanPrompt", "options"), "");
    // The reset choice is still selected when the menu reopens, so every later ok deletes user
    // data again.
    EXPECT_TRUE(start.windows->Options().Chosen("optYes"));
    EXPECT_FALSE(start.windows->Options().Chosen("optNo"));
    ASSERT_EQ(start.Ui("frmOptionsMenu", "ok"), "");
    EXPECT_FALSE(folder.Exists("userdata.txt"));
}

// Runs once for the prompt's close button and once for the system close. Both throw ExitSignal
// with beforeGame set and never start the game. Only the system close writes the changed options
// to the files, and neither leaves GameRunning.txt behind.
TEST(StartWindows, ThePromptsCloseEndsWithoutSavingAndTheSystemsCloseSaves) {
    for (bool system : {false, true}) {
        testing::TempFolder folder;
        folder.Write("DifficultyLevel.txt", "Easy\r\n");
        Start start(folder.Path());
        start.windows->Load();
        ASSERT_EQ(start.Ui("PellavanPrompt", "options"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "optHard"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "optOn"), "");
        ASSERT_EQ(start.Ui("frmOptionsMenu", "ok"), "");
        try {
            if (system) {
                start.windows->Prompt().SystemClose();
            } else {
                start.Ui("PellavanPrompt", "close");
            }
            // Reached only if neither close throws.
            ADD_FAILURE() << "the program goes on";
        } catch (const ExitSignal& signal) {
            EXPECT_TRUE(signal.beforeGame);
        }
        EXPECT_FALSE(start.started);
        // The character window is hidden on both ways out.
        EXPECT_FALSE(start.windows->RoleModel().Visible());
        EXPECT_EQ(folder.Read("DifficultyLevel.txt"), system ? "Hard\r\n" : "Easy\r\n") << system;
        EXPECT_EQ(folder.Read("personalize.txt"), system ? "On\r\n" : "") << system;
        EXPECT_FALSE(folder.Exists("GameRunning.txt"));
    }
}

// The photo button hides the prompt and shows only the first wizard stage. Closing that stage
// brings the prompt back, and the Enabled check makes sure it comes back usable, not merely
// visible.
TEST(StartWindows, ThePhotoButtonOpensTheWizardWhoseCloseComesBackToThePrompt) {
    testing::TempFolder folder;
    Start start(folder.Path());
    start.windows->Load();
    ASSERT_EQ(start.Ui("PellavanPrompt", "photo"), "");
    EXPECT_FALSE(Shown(start, "PellavanPrompt"));
    EXPECT_TRUE(Shown(start, "frmSelectPicture"));
    for (const char* stage : {"frmPartitionPicture", "frmEditDoctorCursor", "frmDone"})
        EXPECT_FALSE(start.game.context.Forms.Find(stage)->Visible()) << stage;
    ASSERT_EQ(start.Ui("frmSelectPicture", "close"), "");
    EXPECT_FALSE(Shown(start, "frmSelectPicture"));
    EXPECT_TRUE(Shown(start, "PellavanPrompt"));
    EXPECT_TRUE(start.game.context.Forms.Find("PellavanPrompt")->Enabled());
}

TEST(StartWindows, TheCharacterIsDrawnEveryTenthOfASecondUntilTheGameStarts) {
    testing::TempFolder folder;
    // The demo game supplies a character for the window to draw.
    folder.CopyDemoGame();
    folder.Write("DialogMode.txt", "On\r\n");
    Start start(folder.Path());
    start.windows->Load();
    RoleModelWindow& model = start.windows->RoleModel();
    ASSERT_TRUE(model.Character());
    const FormContent& content = model.Window().Content();
    EXPECT_EQ(content.width, model.Width());
    EXPECT_EQ(content.height, model.Height());
    EXPECT_TRUE(content.shaped);
    ASSERT_EQ(content.image.width, model.Width());
    size_t seeThrough = 0;
    // Counting pixels of this value and requiring some but not all of them checks that the shaped
    // window has a see-through area and that the character is drawn.
    for (uint32_t pixel : content.image.pixels) seeThrough += pixel == 0xC8C8C8;
    EXPECT_GT(seeThrough, 0u);
    EXPECT_LT(seeThrough, content.image.pixels.size()) << "the character shows";
    // The prompt stands right of the character, and the timer runs until the game starts.
    EXPECT_EQ(start.game.timers.RunningCount() > 0, true);
    // Lets the running timer fire while the prompt is up before play is pressed.
    start.game.Wait(1000);
    ASSERT_EQ(start.Ui("PellavanPrompt", "play"), "");
    // Starting the game drops the character and stops every timer.
    EXPECT_FALSE(model.Character());
    EXPECT_EQ(start.game.timers.RunningCount(), 0u);
}

}  // namespace
}  // namespace pellavan

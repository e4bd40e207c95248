/*
 * Checks how the prompt settings files (difficulty, personalize, graphics mode, game mode, dialog
 * mode, run marker) are loaded, saved, reset and acted on when the game starts. It also checks how
 * each difficulty script's working file is overwritten by its easy or normal variant. Each case
 * builds its own TestGame so files stay apart. Most tests also expect that no message box is
 * shown.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "shell/script_variants.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;
using testing::TestGame;

// A settings file's content, or nothing for a missing file.
using Content = std::optional<std::string>;

// A nullopt content leaves the file absent, which is how the missing-file cases are built.
void WriteIfGiven(TestGame& game, const std::string& name, const Content& content) {
    if (content) game.folder.Write(name, *content);
}

// Only the first line counts. "Easy" and "Hard" are stored capitalised, and anything else becomes
// "normal" in lower case, even "Normal". A leading blank line therefore gives "normal".
TEST(Settings, DifficultyWordIsReadWithoutCaseAndAnythingElseIsNormal) {
    const struct Case {
        Content content;
        std::string expected;
    } cases[] = {
        {"HARD\r\n", "Hard"},     {"easy\r\n", "Easy"}, {"Easy", "Easy"},           {"Normal\r\n", "normal"},
        {"banana\r\n", "normal"}, {"", "normal"},       {"\r\nHard\r\n", "normal"}, {std::nullopt, "normal"},
    };
    for (const auto& c : cases) {
        TestGame game;
        WriteIfGiven(game, "DifficultyLevel.txt", c.content);
        game.context.Difficulty = "Hard";  // the load must not keep a value it did not read
        LoadPromptSettings(game.context);
        EXPECT_EQ(game.context.Difficulty, c.expected) << c.content.value_or("(missing)");
        EXPECT_EQ(game.TakeOutput(), "") << "no settings file is required";
    }
}

// Personalize is on only for "On" in any case. Colour depth is 16 only for "16", and any other or
// missing value gives 32, so "24" gives 32.
TEST(Settings, PersonalizeAndColourDepthFallBackToOffAnd32) {
    const struct Case {
        Content personalize, graphics;
        bool personalizeOn;
        int16_t depth;
    } cases[] = {
        {"On\r\n", "16\r\n", true, 16},          {"oN", "32", true, 32},
        {"Off\r\n", "24\r\n", false, 32},        {"yes\r\n", "", false, 32},
        {std::nullopt, std::nullopt, false, 32},
    };
    for (const auto& c : cases) {
        TestGame game;
        // The name is matched without case, as the file was once written under either spelling.
        WriteIfGiven(game, "Personalize.txt", c.personalize);
        WriteIfGiven(game, "GraphicsMode.txt", c.graphics);
        // Preset to the opposite value, and to depth 8, so each expectation shows a value the load
        // itself set.
        game.context.PersonalizeOn = !c.personalizeOn;
        game.context.ColourDepth = 8;
        LoadPromptSettings(game.context);
        EXPECT_EQ(game.context.PersonalizeOn, c.personalizeOn) << c.personalize.value_or("(missing)");
        EXPECT_EQ(game.context.ColourDepth, c.depth) << c.graphics.value_or("(missing)");
        EXPECT_EQ(game.TakeOutput(), "");
    }
}

// A missing GameMode.txt is created with "Normal". An existing file is never rewritten, even an
// empty one. Safe mode depends on the first line alone, so "Normal" then "Safe" stays off.
TEST(Settings, GameModeIsCreatedAsNormalAndSafeTurnsSafeModeOn) {
    const struct Case {
        Content content;
        bool safe;
        std::string fileAfter;
    } cases[] = {
        {std::nullopt, false, "Normal\r\n"},
        {"Safe\r\n", true, "Safe\r\n"},
        {"SAFE", true, "SAFE"},
        {"Normal\r\nSafe\r\n", false, "Normal\r\nSafe\r\n"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        TestGame game;
        WriteIfGiven(game, "GameMode.txt", c.content);
        game.context.SafeMode = !c.safe;
        LoadPromptSettings(game.context);
        EXPECT_EQ(game.context.SafeMode, c.safe) << c.content.value_or("(missing)");
        EXPECT_EQ(game.folder.Read("GameMode.txt"), c.fileAfter);
        EXPECT_EQ(game.TakeOutput(), "");
    }
}

// Saving writes canonical words. Difficulty is saved as "Easy" or "Hard", and anything else as
// "Normal", which reads back as "normal". Depth 32 is saved as "32", and any other depth as "16".
TEST(Settings, SavedOptionsAreCanonicalWordsAndReadBackAlike) {
    const struct Case {
        std::string difficulty;
        bool personalize;
        int16_t depth;
        std::string savedDifficulty, savedPersonalize, savedGraphics, reloaded;
    } cases[] = {
        {"Easy", true, 32, "Easy\r\n", "On\r\n", "32\r\n", "Easy"},
        {"hARD", false, 16, "Hard\r\n", "Off\r\n", "16\r\n", "Hard"},
        {"normal", false, 24, "Normal\r\n", "Off\r\n", "16\r\n", "normal"},
        {"", true, 32, "Normal\r\n", "On\r\n", "32\r\n", "normal"},
    };
    for (const auto& c : cases) {
        TestGame game;
        // The old two-line file must be replaced whole, not appended to.
        game.folder.Write("DifficultyLevel.txt", "Hard\r\nleft over from before\r\n");
        game.context.Difficulty = c.difficulty;
        game.context.PersonalizeOn = c.personalize;
        game.context.ColourDepth = c.depth;
        SavePromptSettings(game.context);
        EXPECT_EQ(game.folder.Read("DifficultyLevel.txt"), c.savedDifficulty) << c.difficulty;
        EXPECT_EQ(game.folder.Read("personalize.txt"), c.savedPersonalize);
        EXPECT_EQ(game.folder.Read("GraphicsMode.txt"), c.savedGraphics);
        LoadPromptSettings(game.context);
        EXPECT_EQ(game.context.Difficulty, c.reloaded);
        EXPECT_EQ(game.context.PersonalizeOn, c.personalize);
        // 24 was saved as "16", so it reloads as 16.
        EXPECT_EQ(game.context.ColourDepth, c.depth == 32 ? 32 : 16);
    }
}

// The dialog-mode file is absent until written. The safe-mode choice both sets SafeMode and writes
// "Safe", so a later load turns it on again.
TEST(Settings, DialogChoicesAreWrittenForTheNextLoad) {
    TestGame game;
    EXPECT_FALSE(DialogModeExists(game.context));
    WriteDialogMode(game.context);
    EXPECT_TRUE(DialogModeExists(game.context));
    EXPECT_EQ(game.folder.Read("DialogMode.txt"), "On\r\n");

    // The load creates GameMode.txt as "Normal", and WriteSafeModeChoice must then replace it.
    LoadPromptSettings(game.context);  // creates "Normal"
    WriteSafeModeChoice(game.context);
    EXPECT_TRUE(game.context.SafeMode);
    EXPECT_EQ(game.folder.Read("GameMode.txt"), "Safe\r\n");
    game.context.SafeMode = false;
    LoadPromptSettings(game.context);
    EXPECT_TRUE(game.context.SafeMode);
    EXPECT_EQ(game.TakeOutput(), "");
}

// The names of the difficulty scripts' working file and its two variants, as laid out in the game folder.
std::string ScriptFile(const std::string& name, const std::string& suffix) {
    // The suffix is "" for the working file, and "safemode" or "normalmode" for its variants.
    return "Info/GlobalReferences/scripts/" + name + suffix + ".txt";
}

// Each form gets a different first word ("old", "easy", "normal"), so a read shows which variant
// was copied into the working file.
void WriteAllScripts(const TempFolder& folder) {
    for (const std::string name : DifficultyScriptNames()) {
        folder.Write(ScriptFile(name, ""), "old " + name + "\r\n");
        folder.Write(ScriptFile(name, "safemode"), "easy " + name + "\r\n");
        folder.Write(ScriptFile(name, "normalmode"), "normal " + name + "\r\n");
    }
}

// In safe mode the run starts with "Easy" in memory, but DifficultyLevel.txt keeps "Hard".
// DirectXMode and FullScreenMode are forced on; they are cleared first so the change is visible.
TEST(Settings, SafeModeStartsEasyButKeepsTheSavedDifficulty) {
    TestGame game;
    game.folder.Write("GameMode.txt", "Safe\r\n");
    game.folder.Write("DifficultyLevel.txt", "Hard\r\n");
    WriteAllScripts(game.folder);
    LoadPromptSettings(game.context);
    ASSERT_EQ(game.context.Difficulty, "Hard");
    game.context.DirectXMode = false;
    game.context.FullScreenMode = false;

    StartFromPrompt(game.context);
    EXPECT_EQ(game.context.Difficulty, "Easy");
    EXPECT_EQ(game.folder.Read("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_TRUE(game.context.DirectXMode);
    EXPECT_TRUE(game.context.FullScreenMode);

    // "Easy" picks the safemode variant, so the working file now holds the easy text.
    SelectScriptVariants(game.context, game.context.Difficulty == "Easy");
    const std::string first = DifficultyScriptNames().front();
    EXPECT_EQ(game.folder.Read(ScriptFile(first, "")), "easy " + first + "\r\n");
}

// Outside safe mode, StartFromPrompt keeps the difficulty in memory and writes it to
// DifficultyLevel.txt.
TEST(Settings, WithoutSafeModeStartKeepsTheChosenDifficulty) {
    TestGame game;
    game.folder.Write("DifficultyLevel.txt", "Hard\r\n");
    LoadPromptSettings(game.context);
    game.context.Difficulty = "Easy";  // changed in the options after the load
    StartFromPrompt(game.context);
    EXPECT_EQ(game.context.Difficulty, "Easy");
    EXPECT_EQ(game.folder.Read("DifficultyLevel.txt"), "Easy\r\n");
}

// The chosen variant is copied over each working file, and both variants are left as they were.
TEST(SettingsScriptVariants, EachWorkingScriptGetsTheChosenVariant) {
    for (bool easy : {true, false}) {
        TestGame game;
        WriteAllScripts(game.folder);
        SelectScriptVariants(game.context, easy);
        for (const std::string name : DifficultyScriptNames()) {
            EXPECT_EQ(game.folder.Read(ScriptFile(name, "")), (easy ? "easy " : "normal ") + name + "\r\n");
            EXPECT_EQ(game.folder.Read(ScriptFile(name, "safemode")), "easy " + name + "\r\n");
            EXPECT_EQ(game.folder.Read(ScriptFile(name, "normalmode")), "normal " + name + "\r\n");
        }
        EXPECT_EQ(game.TakeOutput(), "");
    }
}

// Two variants are removed. Their working files keep "old", and every other script is still
// copied. Each miss gives one log line naming the backslash path under GamePath, but no message
// box.
TEST(SettingsScriptVariants, AMissingVariantKeepsItsWorkingFileAndTheOthersGoOn) {
    TestGame game;
    WriteAllScripts(game.folder);
    const auto& names = DifficultyScriptNames();
    // Index 17 needs at least 18 script names.
    const std::string first = names.front(), middle = names[17];
    std::filesystem::remove(game.folder.Path() + "/" + ScriptFile(first, "safemode"));
    std::filesystem::remove(game.folder.Path() + "/" + ScriptFile(middle, "safemode"));

    SelectScriptVariants(game.context, true);
    const std::string warnings = game.TakeLog();

    for (const std::string name : names) {
        const bool missing = name == first || name == middle;
        EXPECT_EQ(game.folder.Read(ScriptFile(name, "")), (missing ? "old " : "easy ") + name + "\r\n");
    }
    const std::string folder = game.context.GamePath + "\\Info\\GlobalReferences\\scripts\\";
    EXPECT_NE(warnings.find(folder + first + "safemode.txt"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(folder + middle + "safemode.txt"), std::string::npos) << warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_EQ(game.TakeOutput(), "") << "no message box";
}

// The shipped game folder, found relative to the fixtures folder, is checked. Names are unique,
// each has two differing variants, and each working file equals its normalmode form.
TEST(SettingsScriptVariants, DemoGameHoldsEveryScriptInThreeForms) {
    const std::string scripts = std::string(PELLAVAN_FIXTURES) + "/../../game/Info/GlobalReferences/scripts/";
    const auto read = [&](const std::string& file) {
        std::ifstream in(scripts + file, std::ios::binary);
        if (!in) return std::string("(missing)");
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    };
    const auto& names = DifficultyScriptNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string name : names) {
        const std::string easy = read(name + "safemode.txt"), normal = read(name + "normalmode.txt");
        EXPECT_NE(easy, "(missing)") << name;
        EXPECT_NE(normal, "(missing)") << name;
        EXPECT_NE(easy, normal) << name;
        EXPECT_EQ(read(name + ".txt"), normal) << name;
    }
}

// Five files are deleted, and DialogMode.txt, personalize.txt and GameRunning.txt survive.
TEST(Settings, ResetDeletesSavedStateButKeepsTheAgeQuestionAnswered) {
    TestGame game;
    for (const char* name : {"userdata.txt", "HelpSys.txt", "GameMode.txt", "DifficultyLevel.txt",
                             "DialogMode2.txt", "DialogMode.txt", "personalize.txt", "GameRunning.txt"}) {
        game.folder.Write(name, "x\r\n");
    }
    DeleteSavedSettings(game.context);
    for (const char* gone :
         {"userdata.txt", "HelpSys.txt", "GameMode.txt", "DifficultyLevel.txt", "DialogMode2.txt"}) {
        EXPECT_FALSE(game.folder.Exists(gone)) << gone;
    }
    for (const char* kept : {"DialogMode.txt", "personalize.txt", "GameRunning.txt"}) {
        EXPECT_TRUE(game.folder.Exists(kept)) << kept;
    }
    // Files that are already gone raise no message.
    DeleteSavedSettings(game.context);  // nothing left to delete: still no message
    EXPECT_EQ(game.TakeOutput(), "");
}

// Only the first line counts, matched without case. "Off", other words, an empty file or a leading
// blank line all mean not running.
TEST(Settings, RunMarkerSaysRunningOnlyWhenItsFirstLineIsOn) {
    const struct Case {
        Content content;
        bool running;
    } cases[] = {
        {"ON\r\n", true}, {"on", true}, {"On\r\nOff\r\n", true}, {"Off\r\n", false},
        {"x\r\n", false}, {"", false},  {"\r\nOn\r\n", false},   {std::nullopt, false},
    };
    for (const auto& c : cases) {
        TestGame game;
        WriteIfGiven(game, "GameRunning.txt", c.content);
        EXPECT_EQ(RunMarkerSaysRunning(game.context), c.running) << c.content.value_or("(missing)");
        EXPECT_EQ(game.TakeOutput(), "");
    }
}

}  // namespace
}  // namespace pellavan

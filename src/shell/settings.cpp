/*
 * Reads and writes the start prompt's settings as one-word files in the game folder (difficulty,
 * personalization, colour depth and game mode), writes and tests a dialog marker, and reads the
 * run marker. Loading first sets every value to its default, then lets each file override it, so a
 * missing or unrecognised file leaves the default. Words are compared without case on reading and
 * written in fixed spellings on saving.
 */
#include "shell/settings.h"

#include <optional>
#include <string>

#include "platform/text_compare.h"
#include "shell/game_context.h"
#include "text/game_files.h"

namespace pellavan {

namespace {

std::string InGameFolder(const GameContext& context, const char* name) {
    return context.GamePath + "\\" + name;
}

// The first line of a one-word settings file; nothing when the file is missing or empty. The existence test
// comes first because a missing settings file is normal and must not show the "not found" message.
std::optional<std::string> FirstLine(GameContext& context, const char* name) {
    const std::string path = InGameFolder(context, name);
    if (!FileExists(context, path)) return std::nullopt;
    auto stream = OpenGameTextFile(context, path, FileMode::Read, false);
    if (!stream) return std::nullopt;
    std::optional<std::string> line;
    if (!stream->AtEndOfStream()) line = stream->ReadLine();
    stream->Close();
    return line;
}

void WriteOneLine(GameContext& context, const char* name, const std::string& line) {
    WriteGameTextFile(context, InGameFolder(context, name),
                      [&](TextStream& stream) { stream.WriteLine(line); });
}

}  // namespace

void LoadPromptSettings(GameContext& context) {
    // Defaults come first, so a value that no file sets is reset rather than kept from an earlier
    // load.
    context.SafeMode = false;
    context.Difficulty = "normal";
    context.PersonalizeOn = false;
    context.ColourDepth = 32;

    if (auto word = FirstLine(context, "DifficultyLevel.txt")) {
        // Only "Easy" and "Hard" change the difficulty, and they are stored in those spellings:
        // "EASY" becomes "Easy", while "medium" leaves "normal".
        if (EqualsIgnoreCase(*word, "Easy")) context.Difficulty = "Easy";
        if (EqualsIgnoreCase(*word, "Hard")) context.Difficulty = "Hard";
    }
    if (auto word = FirstLine(context, "personalize.txt")) {
        if (EqualsIgnoreCase(*word, "On")) context.PersonalizeOn = true;
    }
    if (auto word = FirstLine(context, "GraphicsMode.txt")) {
        // Only exactly "16" selects 16 bits; any other text, even " 16", keeps 32.
        if (*word == "16") context.ColourDepth = 16;
    }
    // A missing GameMode.txt is created as "Normal" before it is read, so the file exists after
    // every load.
    if (!FileExists(context, InGameFolder(context, "GameMode.txt"))) {
        WriteOneLine(context, "GameMode.txt", "Normal");
    }
    // Only "Safe", in any case, turns safe mode on.
    if (auto word = FirstLine(context, "GameMode.txt")) context.SafeMode = EqualsIgnoreCase(*word, "Safe");
}

void SavePromptSettings(GameContext& context) {
    WriteOneLine(context, "personalize.txt", context.PersonalizeOn ? "On" : "Off");
    // Any depth other than 32 is saved as 16.
    WriteOneLine(context, "GraphicsMode.txt", context.ColourDepth == 32 ? "32" : "16");
    // A difficulty other than Easy or Hard, including the default "normal", is saved as "Normal".
    const char* difficulty = "Normal";
    if (EqualsIgnoreCase(context.Difficulty, "Easy")) difficulty = "Easy";
    if (EqualsIgnoreCase(context.Difficulty, "Hard")) difficulty = "Hard";
    WriteOneLine(context, "DifficultyLevel.txt", difficulty);
}

void WriteSafeModeChoice(GameContext& context) {
    // Memory and file are set together, so the choice holds both in this run and in the next.
    context.SafeMode = true;
    WriteOneLine(context, "GameMode.txt", "Safe");
}

bool DialogModeExists(GameContext& context) {
    // Only the file's presence counts; its content is not read.
    return FileExists(context, InGameFolder(context, "DialogMode.txt"));
}

void WriteDialogMode(GameContext& context) {
    WriteOneLine(context, "DialogMode.txt", "On");
}

void StartFromPrompt(GameContext& context) {
    SavePromptSettings(context);
    // Easy is forced only in memory, after the save, so DifficultyLevel.txt keeps the player's own
    // choice.
    if (context.SafeMode) context.Difficulty = "Easy";
    context.DirectXMode = true;
    context.FullScreenMode = true;
}

bool RunMarkerSaysRunning(GameContext& context) {
    auto line = FirstLine(context, "GameRunning.txt");
    // A missing or empty file, or any first line other than "on" in any case, counts as not
    // running.
    return line && EqualsIgnoreCase(*line, "on");
}

}  // namespace pellavan

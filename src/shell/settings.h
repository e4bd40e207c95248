#pragma once

namespace pellavan {

class GameContext;

// The settings files of the game folder. None of them is required: a missing, empty or unrecognised file
// leaves the setting at its default, without a message.

// The prompt's load: difficulty ("normal"), photo personalisation (off), colour depth (32) and safe mode
// (off) from their files. "GameMode.txt" is created with "Normal" when it is missing.
void LoadPromptSettings(GameContext& context);
// "personalize.txt", "GraphicsMode.txt" and "DifficultyLevel.txt", each one line.
void SavePromptSettings(GameContext& context);
// The safe-mode offer's choice of safe mode: sets it and stores "Safe" in "GameMode.txt".
void WriteSafeModeChoice(GameContext& context);
// "DialogMode.txt" exists once the age group has been asked.
bool DialogModeExists(GameContext& context);
void WriteDialogMode(GameContext& context);
// The settings side of pressing play: saves the options, then safe mode forces "Easy" (so the saved file
// keeps the player's own choice) and the full-screen drawing back-end is chosen.
void StartFromPrompt(GameContext& context);
// The crash check: "GameRunning.txt" exists and its first line is "on", whatever its case.
bool RunMarkerSaysRunning(GameContext& context);

}  // namespace pellavan

#pragma once
#include <memory>
#include <string>

#include "media/access_settings.h"
#include "media/media_context.h"
#include "ui/dialogs/form_registry.h"

namespace pellavan {

// The character beside the start windows, as the window that shows it sees it.
class StartCharacter {
  public:
    virtual ~StartCharacter() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the character at the top left of the back-end's frame.
    virtual void Draw() = 0;
    // Turns the character off and releases it for good.
    virtual void TurnOff() = 0;
};

// What the windows before the game reach: the media services, their registry, the settings they show and
// the settings files and start of the game they lead to. The game that assembles them implements the rest.
class UiContext {
  public:
    UiContext(MediaContext& media, std::string& difficulty, bool& personalizeOn, const bool& safeMode,
              AccessSettings& access)
        : media(media),
          difficulty(difficulty),
          personalizeOn(personalizeOn),
          safeMode(safeMode),
          access(access) {}
    virtual ~UiContext() = default;
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    MediaContext& media;
    // The windows before the game: the start window, the dialogs and the photo wizard's stages.
    FormRegistry Forms;
    // The game's own settings, which the dialogs show and change.
    std::string& difficulty;
    bool& personalizeOn;
    const bool& safeMode;
    AccessSettings& access;

    // The settings files: the prompt's load and save, the safe-mode offer's choice, the age question's file,
    // the options' reset and the crash check.
    virtual void LoadPromptSettings() = 0;
    virtual void SavePromptSettings() = 0;
    virtual void WriteSafeModeChoice() = 0;
    virtual bool DialogModeExists() = 0;
    virtual void WriteDialogMode() = 0;
    virtual void DeleteSavedSettings() = 0;
    virtual bool RunMarkerSaysRunning() = 0;
    // Access.txt: the access window's choices, kept for the next start.
    virtual void SaveAccessSettings() = 0;
    // The settings side of pressing play, before the game window opens.
    virtual void StartFromPrompt() = 0;
    // Builds and turns on the start window's character; nothing when the game has none.
    virtual std::unique_ptr<StartCharacter> LoadCharacter() = 0;
};

}  // namespace pellavan

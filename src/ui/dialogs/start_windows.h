#pragma once
#include <functional>
#include <memory>

namespace pellavan {

class UiContext;
class RoleModelWindow;
class PromptDialog;
class OptionsDialog;
class AccessWindow;
class AgeDialog;
class SafeModeDialog;
class WizardWindows;

// The windows before the game and the way between them: the start window with its character, then the
// safe-mode offer or the prompt; from the prompt play (with the age question the first time), the photo
// wizard and the options. The windows join the context's form registry and are hidden, never destroyed.
class StartWindows {
  public:
    // `showGameWindow` opens and loads the main window, which starts the game.
    StartWindows(UiContext& context, std::function<void()> showGameWindow);
    ~StartWindows();

    // The start window's load: the character, the prompt's load, then the safe-mode offer after a run that
    // did not end normally, or the prompt.
    void Load();

    // The prompt's play: the age question the first time, else the game.
    void Play();
    // Starts the game: the start windows go, the settings are saved and the game window opens.
    void ProcessGameState();
    void OpenPhotoWizard();
    void OpenOptions();
    // The options' access window, over the options.
    void OpenAccess();
    // The prompt's own close ends the program without saving; the system's close saves first.
    [[noreturn]] void ClosePrompt(bool save);
    void OptionsOk();
    void AgeOk();
    void SafeModeOk();
    // The options dialog's choices from the settings; the reset choice stays as it is.
    void SetOptionChoices();

    RoleModelWindow& RoleModel() { return *roleModel_; }
    PromptDialog& Prompt() { return *prompt_; }
    OptionsDialog& Options() { return *options_; }
    AgeDialog& Age() { return *age_; }
    SafeModeDialog& SafeMode() { return *safeMode_; }
    WizardWindows& PhotoWizard() { return *wizard_; }

  private:
    void LoadPrompt();
    // Places a window with its left edge at the start window's right edge and its top at its top.
    void PlaceBesideRoleModel(class DialogForm& form);

    UiContext& context_;
    std::function<void()> showGameWindow_;
    RoleModelWindow* roleModel_;
    PromptDialog* prompt_;
    OptionsDialog* options_;
    AccessWindow* access_;
    AgeDialog* age_;
    SafeModeDialog* safeMode_;
    std::unique_ptr<WizardWindows> wizard_;
    int left_ = 0, top_ = 0;
};

}  // namespace pellavan

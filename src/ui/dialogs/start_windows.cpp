/*
 * Creates the windows before the game and moves between them by hiding one and showing the next.
 * The context's form registry owns the windows, and this object keeps raw pointers to them; only
 * the photo wizard is owned here. The dialogs call back in through Press and SystemClose.
 */
#include "ui/dialogs/start_windows.h"

#include <algorithm>

#include "platform/exit_signal.h"
#include "platform/text_compare.h"
#include "ui/dialogs/access_window.h"
#include "ui/dialogs/age_dialog.h"
#include "ui/dialogs/form_registry.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/prompt_dialog.h"
#include "ui/dialogs/role_model_window.h"
#include "ui/dialogs/safe_mode_dialog.h"
#include "ui/ui_context.h"
#include "ui/wizard/wizard_windows.h"

namespace pellavan {

namespace {

// The difficulty the easy, medium and hard options of a dialog stand for.
std::string DifficultyChosen(const StyledDialog& dialog) {
    // Anything other than easy or hard, including no choice, reads as Normal. The age dialog is
    // read through the same option names.
    if (dialog.Chosen("optEasy")) return "Easy";
    if (dialog.Chosen("optHard")) return "Hard";
    return "Normal";
}

template <class Form, class... Args>
Form* Make(UiContext& context, Args&&... args) {
    auto form = std::make_unique<Form>(context, std::forward<Args>(args)...);
    Form* made = form.get();
    // The registry takes ownership, and the returned pointer stays valid while the registry holds
    // the form.
    context.Forms.Add(std::move(form));
    return made;
}

}  // namespace

// The access window's and the wizard's callbacks capture this and reach options_ and prompt_ only
// when they run.
StartWindows::StartWindows(UiContext& context, std::function<void()> showGameWindow)
    : context_(context),
      showGameWindow_(std::move(showGameWindow)),
      roleModel_(Make<RoleModelWindow>(context)),
      prompt_(Make<PromptDialog>(context, *this)),
      options_(Make<OptionsDialog>(context, *this)),
      access_(Make<AccessWindow>(context, [this] { options_->Show(); })),
      age_(Make<AgeDialog>(context, *this)),
      safeMode_(Make<SafeModeDialog>(context, *this)),
      wizard_(std::make_unique<WizardWindows>(context, [this] { prompt_->Show(); })) {}

StartWindows::~StartWindows() = default;

void StartWindows::Load() {
    roleModel_->Load();
    // The character and the prompt stand side by side in the middle of the screen.
    int screenWidth = 0, screenHeight = 0;
    context_.media.system.DesktopSize(screenWidth, screenHeight);
    // Centres the pair. For example, a 1024 x 768 desktop with a character 200 wide gives left
    // (1024 - 200 - 411) / 2 = 206 and top (768 - 556) / 2 = 106. A smaller desktop clamps to 0.
    left_ = std::max(0, (screenWidth - roleModel_->Width() - PromptDialog::kWidth) / 2);
    top_ = std::max(0, (screenHeight - PromptDialog::kHeight) / 2);
    roleModel_->Window().SetPosition(left_, top_);
    roleModel_->Show();
    PlaceBesideRoleModel(*prompt_);
    // The settings are loaded before either window shows, so the options match them whichever way
    // the start goes.
    LoadPrompt();
    // The offer appears only outside safe mode and after a run marked as still running. The prompt
    // then waits for SafeModeOk.
    if (!context_.safeMode && context_.RunMarkerSaysRunning()) {
        PlaceBesideRoleModel(*safeMode_);
        safeMode_->Show();
        return;
    }
    prompt_->Show();
}

void StartWindows::PlaceBesideRoleModel(DialogForm& form) {
    form.Window().SetPosition(left_ + roleModel_->Width(), top_);
}

void StartWindows::LoadPrompt() {
    context_.LoadPromptSettings();
    SetOptionChoices();
}

void StartWindows::SetOptionChoices() {
    // Case is ignored, and any other value, such as "Normal" or an empty string, picks the medium
    // option.
    if (EqualsIgnoreCase(context_.difficulty, "Easy")) {
        options_->Choose("optEasy");
    } else if (EqualsIgnoreCase(context_.difficulty, "Hard")) {
        options_->Choose("optHard");
    } else {
        options_->Choose("optMedium");
    }
    options_->Choose(context_.personalizeOn ? "optOn" : "optOff");
}

void StartWindows::Play() {
    // Without the dialog mode the age question comes first, and AgeOk writes the mode and calls
    // Play again.
    if (!context_.DialogModeExists()) {
        prompt_->Hide();
        age_->Show();
        return;
    }
    ProcessGameState();
}

void StartWindows::ProcessGameState() {
    roleModel_->Hide();
    roleModel_->TurnOff();
    context_.StartFromPrompt();
    prompt_->Hide();
    showGameWindow_();
}

void StartWindows::OpenPhotoWizard() {
    prompt_->Hide();
    wizard_->Open();
}

void StartWindows::OpenOptions() {
    SetOptionChoices();
    prompt_->Hide();
    options_->Show();
}

void StartWindows::OpenAccess() {
    options_->Hide();
    PlaceBesideRoleModel(*access_);
    access_->Open();
}

void StartWindows::ClosePrompt(bool save) {
    roleModel_->TurnOff();
    roleModel_->Hide();
    if (save) context_.SavePromptSettings();
    EndBeforeGame();
}

void StartWindows::OptionsOk() {
    context_.personalizeOn = options_->Chosen("optOn");
    context_.difficulty = DifficultyChosen(*options_);
    // The reset runs at once on OK, after the other choices have been stored.
    if (options_->Chosen("optYes")) context_.DeleteSavedSettings();
    options_->Hide();
    prompt_->Show();
}

void StartWindows::AgeOk() {
    context_.difficulty = DifficultyChosen(*age_);
    context_.WriteDialogMode();
    age_->Hide();
    Play();
}

void StartWindows::SafeModeOk() {
    if (safeMode_->Chosen("optSafe")) context_.WriteSafeModeChoice();
    safeMode_->Hide();
    prompt_->Show();
}

}  // namespace pellavan

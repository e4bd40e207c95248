#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs/dialog_form.h"
#include "ui/wizard/photo_wizard.h"

namespace pellavan {

class UiContext;
class WizardWindows;

// One wizard stage in a window of its own: input reaches the stage, and after it every stage window shows
// what its stage is now.
class WizardWindow : public DialogForm {
  public:
    WizardWindow(UiContext& context, WizardStage& stage, WizardWindows& windows);

    void Show() override;
    void Hide() override;
    std::vector<std::pair<std::string, bool>> Controls() const override { return {}; }
    std::string Fields() const override;
    std::string Ui(const std::string& control, const std::string& arg) override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    void MouseMove(int x, int y) override;
    void Wheel(int right, int down) override;
    void SystemClose() override;

    WizardStage& Stage() { return stage_; }
    // Shows the stage's state: shown or hidden, enabled or not, and when shown what it draws.
    void Update();

  private:
    WizardStage& stage_;
    WizardWindows& windows_;
    std::string hovered_;
};

// The photo wizard in its four windows, which join the context's form registry.
class WizardWindows {
  public:
    // `showPrompt` shows the prompt again when the wizard goes back to it.
    WizardWindows(UiContext& context, std::function<void()> showPrompt);

    // The prompt's photo button: shows the first stage.
    void Open();
    // Brings every window up to date with its stage.
    void Update();
    PhotoWizard& Wizard() { return wizard_; }

  private:
    WizardWindow* WindowOf(const Form& stage);

    PhotoWizard wizard_;
    std::vector<WizardWindow*> windows_;
};

}  // namespace pellavan

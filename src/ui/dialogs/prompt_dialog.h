#pragma once
#include "ui/dialogs/dialog_style.h"

namespace pellavan {

class StartWindows;

// PellavanPrompt: play, the photo wizard and the options.
class PromptDialog : public StyledDialog {
  public:
    static constexpr const char* kName = "PellavanPrompt";
    static constexpr int kWidth = 411;
    static constexpr int kHeight = 556;

    PromptDialog(UiContext& context, StartWindows& flow);
    void SystemClose() override;

  protected:
    void Press(const std::string& action) override;

  private:
    StartWindows& flow_;
};

}  // namespace pellavan

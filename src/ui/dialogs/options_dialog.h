#pragma once
#include "ui/dialogs/dialog_style.h"

namespace pellavan {

class StartWindows;

// frmOptionsMenu: difficulty, the child's photo on or off, and the reset of the game.
class OptionsDialog : public StyledDialog {
  public:
    static constexpr const char* kName = "frmOptionsMenu";
    static constexpr int kWidth = 411;
    static constexpr int kHeight = 484;

    OptionsDialog(UiContext& context, StartWindows& flow);
    void SystemClose() override;

  protected:
    void Press(const std::string& action) override;

  private:
    StartWindows& flow_;
};

}  // namespace pellavan

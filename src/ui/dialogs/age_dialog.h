#pragma once
#include "ui/dialogs/dialog_style.h"

namespace pellavan {

class StartWindows;

// frmDifficultyMenu: the child's age group, asked on the first play.
class AgeDialog : public StyledDialog {
  public:
    static constexpr const char* kName = "frmDifficultyMenu";
    static constexpr int kWidth = 411;
    static constexpr int kHeight = 465;

    AgeDialog(UiContext& context, StartWindows& flow);
    void SystemClose() override;

  protected:
    void Press(const std::string& action) override;

  private:
    StartWindows& flow_;
};

}  // namespace pellavan

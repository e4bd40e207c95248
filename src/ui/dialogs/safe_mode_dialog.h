#pragma once
#include "ui/dialogs/dialog_style.h"

namespace pellavan {

class StartWindows;

// frmSafeMode: offered after a run that did not end normally.
class SafeModeDialog : public StyledDialog {
  public:
    static constexpr const char* kName = "frmSafeMode";
    static constexpr int kWidth = 452;
    static constexpr int kHeight = 466;

    SafeModeDialog(UiContext& context, StartWindows& flow);
    void SystemClose() override;

  protected:
    void Press(const std::string& action) override;

  private:
    StartWindows& flow_;
};

}  // namespace pellavan

#pragma once
#include <functional>

#include "ui/dialogs/dialog_style.h"

namespace pellavan {

// frmAccess, opened from the options: captions, keyboard access and one-switch scanning with its speed,
// kept in Access.txt.
class AccessWindow : public StyledDialog {
  public:
    static constexpr const char* kName = "frmAccess";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 440;

    // `done` runs when the window has gone again.
    AccessWindow(UiContext& context, std::function<void()> done);
    // Shows the settings as they are now.
    void Open();
    void SystemClose() override;

  protected:
    void Press(const std::string& action) override;

  private:
    // Chooses the options of the settings as they are.
    void ShowSettings();
    // Takes the choices, writes them to Access.txt and hides the window.
    void Keep();

    std::function<void()> done_;
};

}  // namespace pellavan

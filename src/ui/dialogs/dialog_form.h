#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"

namespace pellavan {

// A start-up window (the start window, the dialogs, the photo wizard's stages) as scripts and the dump see
// it: a name, shown or not, enabled or not, option controls with their values, extra fields, and what it
// does with a pressed control or a mouse button pressed at a point. It draws itself through its system form.
class DialogForm {
  public:
    virtual ~DialogForm() = default;
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;

    const std::string& Name() const { return window_.Name(); }
    FormWindow& Window() { return window_; }
    const FormWindow& Window() const { return window_; }
    bool Visible() const { return window_.Visible(); }
    bool Enabled() const { return window_.Enabled(); }
    // Enables and shows the window, or disables and hides it; a hidden window keeps its choices.
    virtual void Show();
    virtual void Hide();

    // The option controls and whether each is chosen, in the order of the window's line in the dump.
    virtual std::vector<std::pair<std::string, bool>> Controls() const { return {}; }
    // Extra " KEY=VALUE" fields of that line, each with its leading blank.
    virtual std::string Fields() const { return {}; }

    // Presses the picture button named by its action, or chooses the option named CONTROL. Returns "" when
    // done, else what is wrong.
    virtual std::string Ui(const std::string& control, const std::string& arg) = 0;
    // Mouse events at window pixels.
    virtual void MouseDown(int /*x*/, int /*y*/) {}
    virtual void MouseUp(int /*x*/, int /*y*/) {}
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    // The wheel turned by notches towards the right and downwards.
    virtual void Wheel(int /*right*/, int /*down*/) {}
    // The system closes the window.
    virtual void SystemClose() {}

  protected:
    explicit DialogForm(FormWindow& window) : window_(window) {}

  private:
    FormWindow& window_;
};

}  // namespace pellavan

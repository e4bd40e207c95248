#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/form_content.h"
#include "ui/wizard/form.h"
#include "ui/wizard/picture_button.h"

namespace pellavan {

class PhotoWizard;

// The texts of the wizard's windows: the header in "Arial Black" and the rest in light yellow on black.
FormLabel WizardHeader(int x, int y, int width, int height, const std::string& text);
FormLabel WizardText(int x, int y, int width, int height, const std::string& text, int pointSize = 12,
                     bool centred = false);

// What the four wizard windows share: their name and size, the picture buttons, the title buttons'
// minimise and beep, and a press on a button running its action. A hidden or disabled window takes nothing.
class WizardStage : public Form {
  public:
    WizardStage(PhotoWizard& wizard, std::string name, int width, int height,
                std::vector<PictureButton> buttons, std::vector<FormLabel> labels);

    std::string Name() override { return name_; }
    bool Visible() override { return visible_; }
    bool Enabled() override { return enabled_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    std::vector<std::pair<std::string, int>> Controls() override { return {}; }
    std::vector<std::pair<std::string, std::string>> Fields() override { return {}; }
    bool Press(const std::string& control, const std::string& arg) override;
    bool Click(int x, int y) override;

    // The mouse in a real window, at window pixels: a button pressed (false when it met nothing that
    // reacts), the pointer moved, the button let go, the wheel turned by notches right and down. The last
    // three return true when the stage changed what it shows.
    bool MouseDown(int x, int y);
    bool MouseMove(int x, int y);
    bool MouseUp(int x, int y);
    bool Wheel(int right, int down);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<PictureButton>& Buttons() const { return buttons_; }
    // What the window shows: the black background, the frame, the texts, the picture buttons (the one
    // named `hovered` by its hover picture) and the stage's own photo, outline, preview or composite.
    FormContent Content(const std::string& hovered = "") const;
    // The button sheet of a button: its normal picture at the left, its hover picture right of it.
    static std::string ButtonSheet(const PictureButton& button);

  protected:
    // Runs the window's own action of that name; false when it has none. `clicked` is true for a press
    // with the mouse, false for one by name with its argument.
    virtual bool Act(const std::string& action, const std::string& arg, bool clicked) = 0;
    // A press that met no button.
    virtual bool PressBackground(int /*x*/, int /*y*/) { return false; }
    // What the stage itself does with the pointer's moves, the button let go and the wheel.
    virtual bool PointerMoved(int /*x*/, int /*y*/) { return false; }
    virtual bool ButtonReleased() { return false; }
    virtual bool WheelTurned(int /*right*/, int /*down*/) { return false; }
    // Adds the stage's own pictures to what the window shows.
    virtual void DrawOwn(FormContent& /*content*/) const {}

    PhotoWizard& wizard_;

  private:
    bool Run(const std::string& action, const std::string& arg, bool clicked);

    std::string name_;
    int width_, height_;
    std::vector<PictureButton> buttons_;
    std::vector<FormLabel> labels_;
    bool visible_ = false;
    bool enabled_ = true;
};

}  // namespace pellavan

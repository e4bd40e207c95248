/*
 * Gives every wizard stage window the same behaviour: its content, its title buttons and how input
 * is routed. The content is built from the stage's own drawing followed by its picture buttons and
 * labels. A press, by name or with the mouse, is routed to a button's action. Minimise and beep
 * are answered here; every other action goes to the stage's Act. Each input path first checks that
 * the stage is visible and enabled.
 */
#include "ui/wizard/wizard_stage.h"

#include "platform/text_compare.h"
#include "ui/ui_context.h"
#include "ui/wizard/photo_wizard.h"

namespace pellavan {

WizardStage::WizardStage(PhotoWizard& wizard, std::string name, int width, int height,
                         std::vector<PictureButton> buttons, std::vector<FormLabel> labels)
    : wizard_(wizard),
      name_(std::move(name)),
      width_(width),
      height_(height),
      buttons_(std::move(buttons)),
      labels_(std::move(labels)) {
    // The title buttons for this width go after the stage's own buttons, so lookups by name or
    // position find them too.
    for (auto& button : TitleButtons(width)) buttons_.push_back(button);
}

namespace {
constexpr Colour kLightYellow{255, 255, 192};
}

FormLabel WizardHeader(int x, int y, int width, int height, const std::string& text) {
    return FormLabel{"lblHeader", x, y, width, height, text, "Arial Black", 20, true, kLightYellow, false};
}

FormLabel WizardText(int x, int y, int width, int height, const std::string& text, int pointSize,
                     bool centred) {
    return FormLabel{"lblText", x, y, width, height, text, "Arial", pointSize, false, kLightYellow, centred};
}

std::string WizardStage::ButtonSheet(const PictureButton& button) {
    // For example, a button with action "next" that is 100 wide and 30 high maps to
    // "next_100x30.bmp" in the wizard images folder.
    return "\\Info\\dialogs\\images\\wizard\\" + button.action + "_" + std::to_string(button.width) + "x" +
           std::to_string(button.height) + ".bmp";
}

FormContent WizardStage::Content(const std::string& hovered) const {
    FormContent content;
    content.width = width_;
    content.height = height_;
    content.background = Colour{0, 0, 0};
    content.bevelBorder = true;
    // The stage's own pictures enter the list before any button picture.
    DrawOwn(content);
    for (const PictureButton& button : buttons_) {
        const std::string file =
            wizard_.context.media.files.ToDiskPath(wizard_.GameFile(ButtonSheet(button)));
        // The hovered button is shifted one pixel right and down, and its picture is read starting
        // one button width into the sheet, which is where the hover half lies.
        if (button.action == hovered) {
            content.pictures.push_back({button.action + "hover", button.x + 1, button.y + 1, button.width,
                                        button.height, file, button.width, 0});
        } else {
            content.pictures.push_back(
                {button.action, button.x, button.y, button.width, button.height, file, 0, 0});
        }
    }
    content.labels = labels_;
    return content;
}

bool WizardStage::Press(const std::string& control, const std::string& arg) {
    // Control names are lower-cased before the lookup. The press is refused unless a button of
    // that name exists, even when Act could handle the name.
    const std::string action = ToLower(control);
    if (!visible_ || !enabled_ || !ButtonNamed(buttons_, action)) return false;
    return Run(action, arg, false);
}

bool WizardStage::Click(int x, int y) {
    const bool pressed = MouseDown(x, y);
    // MouseUp runs even when the press already reacted, so a click always releases; the click
    // counts if either half reacted.
    return MouseUp(x, y) || pressed;
}

bool WizardStage::MouseDown(int x, int y) {
    if (!visible_ || !enabled_) return false;
    if (const PictureButton* button = ButtonAt(buttons_, x, y)) return Run(button->action, "", true);
    return PressBackground(x, y);
}

bool WizardStage::MouseMove(int x, int y) {
    return visible_ && enabled_ && PointerMoved(x, y);
}

bool WizardStage::MouseUp(int /*x*/, int /*y*/) {
    return visible_ && enabled_ && ButtonReleased();
}

bool WizardStage::Wheel(int right, int down) {
    return visible_ && enabled_ && WheelTurned(right, down);
}

bool WizardStage::Run(const std::string& action, const std::string& arg, bool clicked) {
    // Minimise and beep are served here for every stage and never reach Act.
    if (action == "minimise") {
        wizard_.Minimise(*this);
        return true;
    }
    if (action == "beep") {
        wizard_.Beep();
        return true;
    }
    return Act(action, arg, clicked);
}

}  // namespace pellavan

/*
 * Puts each of the photo wizard's four stages into a system window of its own and keeps those
 * windows in step with the stages. WizardWindows owns the wizard, wires its hooks for the prompt,
 * minimising and the file dialog, and hands one WizardWindow per stage to the form registry. Input
 * on a window goes to its stage. Then Update runs over all windows, hidden stages before visible
 * ones, and copies each stage's visibility, enabled state and drawn content to its window.
 */
#include "ui/wizard/wizard_windows.h"

#include <memory>

#include "ui/dialogs/form_registry.h"
#include "ui/ui_context.h"

namespace pellavan {

WizardWindow::WizardWindow(UiContext& context, WizardStage& stage, WizardWindows& windows)
    : DialogForm(context.media.system.Form(stage.Name())), stage_(stage), windows_(windows) {}

void WizardWindow::Show() {
    stage_.SetEnabled(true);
    stage_.SetVisible(true);
    windows_.Update();
}

void WizardWindow::Hide() {
    stage_.SetEnabled(false);
    stage_.SetVisible(false);
    windows_.Update();
}

std::string WizardWindow::Fields() const {
    std::string fields;
    for (const auto& [key, value] : stage_.Fields()) fields += " " + key + "=" + value;
    return fields;
}

std::string WizardWindow::Ui(const std::string& control, const std::string& arg) {
    const bool done = stage_.Press(control, arg);
    windows_.Update();
    // An empty answer means the press was handled; otherwise the message names both the window and
    // the control.
    return done ? "" : "window " + Name() + " has no control '" + control + "'";
}

void WizardWindow::MouseDown(int x, int y) {
    stage_.MouseDown(x, y);
    windows_.Update();
}

void WizardWindow::MouseUp(int x, int y) {
    // Only this window is refreshed here, and only when the stage reports that what it shows has
    // changed.
    if (stage_.MouseUp(x, y)) Update();
}

void WizardWindow::Wheel(int right, int down) {
    if (stage_.Wheel(right, down)) Update();
}

void WizardWindow::MouseMove(int x, int y) {
    if (stage_.MouseMove(x, y)) Update();
    const PictureButton* button = ButtonAt(stage_.Buttons(), x, y);
    const std::string hovered = button ? button->action : "";
    // A redraw happens only when the pointer moves onto another button or off one; moves within
    // the same button change nothing.
    if (hovered == hovered_) return;
    hovered_ = hovered;
    Update();
}

void WizardWindow::SystemClose() {
    // The system close box becomes a press of the stage's "close" control by name, so it takes the
    // same path as a scripted press.
    Ui("close", "");
}

void WizardWindow::Update() {
    FormWindow& window = Window();
    // A hidden stage drops its hover, so it reopens with no button highlighted.
    if (!stage_.Visible()) hovered_.clear();
    if (window.Enabled() != stage_.Enabled()) window.SetEnabled(stage_.Enabled());
    // The content first, so a window that opens shows it at once.
    if (stage_.Visible()) window.SetContent(stage_.Content(hovered_));
    if (window.Visible() != stage_.Visible()) window.SetVisible(stage_.Visible());
}

WizardWindows::WizardWindows(UiContext& context, std::function<void()> showPrompt)
    : wizard_(context, WizardHooks{}) {
    // The wizard's hook passes a bool that this prompt callback does not use, so it is dropped.
    wizard_.hooks.showPrompt = [showPrompt = std::move(showPrompt)](bool) { showPrompt(); };
    wizard_.hooks.minimise = [this](Form& stage) {
        // A stage with no window of its own is ignored.
        if (WizardWindow* window = WindowOf(stage)) window->Window().Minimise();
    };
    wizard_.hooks.chooseFile = [this, &context](Form& stage, const std::string& title,
                                                const std::vector<FileFilter>& filters,
                                                std::function<void(const FileChoice&)> done) {
        // The answer may change the stage after its click has been handled, so its window follows then.
        context.media.system.ChooseFile(title, filters, stage.Name(), [this, done](const FileChoice& choice) {
            done(choice);
            Update();
        });
    };
    for (WizardStage* stage :
         {static_cast<WizardStage*>(&wizard_.SelectPicture()),
          static_cast<WizardStage*>(&wizard_.PartitionPicture()),
          static_cast<WizardStage*>(&wizard_.EditDoctor()), static_cast<WizardStage*>(&wizard_.Done())}) {
        // The registry takes ownership of the window. windows_ keeps raw pointers to it, which
        // stay valid while the registry holds the forms.
        auto window = std::make_unique<WizardWindow>(context, *stage, *this);
        windows_.push_back(window.get());
        context.Forms.Add(std::move(window));
    }
}

void WizardWindows::Open() {
    wizard_.Open();
    Update();
}

void WizardWindows::Update() {
    // Hidden ones first, so at no moment two stages show.
    for (WizardWindow* window : windows_)
        if (!window->Stage().Visible()) window->Update();
    for (WizardWindow* window : windows_)
        if (window->Stage().Visible()) window->Update();
}

WizardWindow* WizardWindows::WindowOf(const Form& stage) {
    for (WizardWindow* window : windows_)
        if (&window->Stage() == &stage) return window;
    return nullptr;
}

}  // namespace pellavan

/*
 * Writes message boxes, beeps and opened addresses to the given stream, one line each, and keeps
 * the main window, its enabled state and the cursor only as flags. Forms are HeadlessForm objects
 * that add nothing to FormWindow.
 */
#include "platform/headless_system.h"

#include <ostream>

namespace pellavan {

namespace {
class HeadlessForm final : public FormWindow {
  public:
    explicit HeadlessForm(const std::string& name) : FormWindow(name) {}
};
}  // namespace

// Each "\r\n" pair, lone '\r' or lone '\n' becomes the two characters backslash and n. For
// example, "a\r\nb\rc" gives a\nb\nc, so a CR LF line end counts as one break, not two.
std::string OneLine(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += "\\n";
        } else if (text[i] == '\n') {
            result += "\\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

MessageBoxAnswer HeadlessSystem::ShowMessageBox(const std::string& title, const std::string& text,
                                                MessageBoxButtons buttons) {
    out_ << "messagebox: " << OneLine(title) << " | " << OneLine(text) << std::endl;
    // Both Yes/No and Yes/No/Cancel boxes answer Yes; every other button set answers Ok.
    switch (buttons) {
        case MessageBoxButtons::YesNo:
        case MessageBoxButtons::YesNoCancel:
            return MessageBoxAnswer::Yes;
        default:
            return MessageBoxAnswer::Ok;
    }
}

void HeadlessSystem::Beep() {
    out_ << "beep" << std::endl;
    PlayBeepSound();  // into the virtual audio device, where nobody hears it
}

void HeadlessSystem::OpenAddress(const std::string& address) {
    out_ << "open " << address << std::endl;
}

// The caption is not used. Opening always succeeds and only sets the flag that MainWindowOpen
// reports until CloseMainWindow clears it.
bool HeadlessSystem::OpenMainWindow(const std::string&) {
    mainOpen_ = true;
    return true;
}

std::unique_ptr<FormWindow> HeadlessSystem::CreateForm(const std::string& name) {
    return std::make_unique<HeadlessForm>(name);
}

}  // namespace pellavan

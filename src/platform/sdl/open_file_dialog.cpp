/*
 * Runs one open-file request at a time. Start records the request and creates a desktop chooser,
 * which each Step polls. When the chooser reports a problem, the dialog switches to the
 * FileBrowser form, and Step then pulls that form's events out of the batch. IsOpen depends only
 * on done_, so Finish clearing it ends the dialog, after it hides the form and drops both
 * choosers.
 */
#include "platform/sdl/open_file_dialog.h"

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/screenshot.h"

namespace pellavan {

OpenFileDialog::OpenFileDialog(System& system, KeepAbove keepAbove)
    : system_(system), keepAbove_(std::move(keepAbove)) {}

OpenFileDialog::~OpenFileDialog() = default;

bool OpenFileDialog::Start(const std::string& title, const std::vector<FileFilter>& filters,
                           const std::string& owner, unsigned long ownerWindow, Done done) {
    if (IsOpen()) return false;
    title_ = title;
    filters_ = filters;
    owner_ = owner;
    done_ = std::move(done);
    // Until the game's own window opens, Step dereferences this chooser, so it must exist while
    // the dialog is open without browser_.
    desktop_ = std::make_unique<DesktopFileChooser>(title, filters, ownerWindow);
    return true;
}

void OpenFileDialog::Step(std::vector<InputEvent>& events) {
    if (!IsOpen()) return;
    if (browser_) {
        TakeOwnWindowInput(events);
        return;
    }
    const std::optional<FileChoice> choice = desktop_->Poll();
    if (!choice) return;
    desktop_.reset();
    // Any non-empty problem switches to the game's own window rather than being passed to the
    // caller.
    if (choice->problem.empty()) {
        Finish(*choice);
    } else {
        OpenOwnWindow();
    }
}

void OpenFileDialog::OpenOwnWindow() {
    const char* home = std::getenv("HOME");
    const std::string pictures = PicturesFolder();
    // Starts in the pictures folder when it exists, else in HOME, else at the root.
    browser_.emplace(title_, filters_,
                     std::filesystem::is_directory(pictures) ? pictures : (home ? home : "/"));
    FormWindow& window = system_.Form(FileBrowser::kFormName);
    window.SetContent(browser_->Content());
    window.SetVisible(true);
    if (keepAbove_) keepAbove_(window, owner_);
}

void OpenFileDialog::TakeOwnWindowInput(std::vector<InputEvent>& events) {
    std::optional<FileChoice> answer;
    std::vector<InputEvent> others;
    for (const InputEvent& event : events) {
        if (event.form != FileBrowser::kFormName) {
            others.push_back(event);
        } else if (answer) {
            // Only the first answer in a batch counts; later events of the browser form are
            // dropped, not passed on.
            continue;
        } else if (event.kind == InputEvent::Kind::Close) {
            // Closing the window answers with a default FileChoice.
            answer = FileChoice{};
        } else if (event.kind == InputEvent::Kind::MouseDown) {
            if (browser_->Click(static_cast<int>(event.x), static_cast<int>(event.y))) {
                answer = FileChoice{browser_->Result(), ""};
            } else {
                // No file was chosen yet, so the form is refreshed from the browser's new state.
                system_.Form(FileBrowser::kFormName).SetContent(browser_->Content());
            }
        }
    }
    // Other windows' events keep their order; browser-form events of other kinds are dropped.
    events = std::move(others);
    if (answer) Finish(*answer);
}

void OpenFileDialog::Finish(const FileChoice& choice) {
    if (browser_) system_.Form(FileBrowser::kFormName).SetVisible(false);
    browser_.reset();
    desktop_.reset();
    owner_.clear();
    // Closed before the answer goes out, so the caller may open the next dialog from it.
    const Done done = std::move(done_);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly to
    // make IsOpen false before the callback runs.
    done_ = nullptr;
    done(choice);
}

}  // namespace pellavan

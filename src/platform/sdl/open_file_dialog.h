#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_browser.h"
#include "platform/file_chooser.h"
#include "platform/system.h"

namespace pellavan {

// The open-file dialog of a real run, which never holds up the game: the desktop's own chooser, else the
// game's own open-file window. It belongs to the window that asked for it, which takes no input while it is
// open; the answer reaches the caller from Step, between two batches of input.
class OpenFileDialog {
  public:
    using Done = std::function<void(const FileChoice&)>;
    // Keeps the game's own open-file window above the window it belongs to.
    using KeepAbove = std::function<void(FormWindow& window, const std::string& owner)>;

    OpenFileDialog(System& system, KeepAbove keepAbove);
    ~OpenFileDialog();
    OpenFileDialog(const OpenFileDialog&) = delete;
    OpenFileDialog& operator=(const OpenFileDialog&) = delete;

    bool IsOpen() const { return static_cast<bool>(done_); }
    // True while the dialog is open over the window named `form`.
    bool Owns(const std::string& form) const { return IsOpen() && form == owner_; }

    // Opens the dialog over the window `owner`, whose X11 window (0: none) the desktop's chooser stays
    // above. False, with nothing done, while one is open already.
    bool Start(const std::string& title, const std::vector<FileFilter>& filters, const std::string& owner,
               unsigned long ownerWindow, Done done);
    // Takes the input of the game's own open-file window out of `events`, and moves the dialog on: to the
    // game's own window when no desktop chooser could be shown, to its end once there is an answer.
    void Step(std::vector<InputEvent>& events);

  private:
    void OpenOwnWindow();
    void TakeOwnWindowInput(std::vector<InputEvent>& events);
    void Finish(const FileChoice& choice);

    System& system_;
    KeepAbove keepAbove_;
    std::string title_;
    std::vector<FileFilter> filters_;
    std::string owner_;
    Done done_;
    std::unique_ptr<DesktopFileChooser> desktop_;
    std::optional<FileBrowser> browser_;
};

}  // namespace pellavan

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

// A message box shown by the desktop's dialog program (zenity) in a child process, so the game can go on
// watching for a close or a stop signal while the box waits for the player. `keepWaiting` is asked about
// every 50 ms; when it answers false the box is taken away. Attached to the X11 window `parent` (0: none),
// so the desktop keeps it above that window and gives it the keyboard.
struct DesktopBoxResult {
    std::optional<size_t> button;  // index into the labels; nothing when closed without a choice
    bool interrupted = false;      // taken away because `keepWaiting` said so
};
std::optional<DesktopBoxResult> ShowDesktopMessageBox(const std::string& title, const std::string& text,
                                                      const std::vector<std::string>& labels,
                                                      unsigned long parent,
                                                      const std::function<bool()>& keepWaiting);

}  // namespace pellavan

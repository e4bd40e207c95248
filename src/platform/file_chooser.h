#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

class ChildProcess;

// One line of an open-file dialog's filter list: its name and its patterns ("*.jpg;*.jpeg").
struct FileFilter {
    std::string name;
    std::string patterns;
};

// What the desktop's file chooser answered: the chosen file, or nothing when the user cancelled; `problem`
// says why no chooser could be shown at all.
struct FileChoice {
    std::optional<std::string> path;
    std::string problem;
};

// The patterns of "*.jpg;*.jpeg" as separate words, empty ones left out.
std::vector<std::string> SplitPatterns(const std::string& patterns);

// The command lines of the two desktop choosers, the first filter selected. Patterns are matched with and
// without capitals, as a phone names its photos "IMG_0001.JPG". A `parent` X11 window (0: none) keeps the
// chooser above it.
std::vector<std::string> ZenityCommand(const std::string& title, const std::vector<FileFilter>& filters,
                                       unsigned long parent = 0);
std::vector<std::string> KdialogCommand(const std::string& title, const std::vector<FileFilter>& filters,
                                        unsigned long parent = 0);

// True when a chooser that ended without a choice never showed its window: it did not end by itself with
// 0 or 1 (1 is also its Cancel), or its error output says it could not reach the display. Choosers that work
// print other warnings too, so those do not count.
bool ChooserFailedToShow(int status, const std::string& errors);

// Asks the user for an existing file with the desktop's own chooser, never waiting for it: zenity, else
// kdialog, each started as a child process without a shell. One that cannot show its window makes way for
// the next; a choice or a cancel ends the search. A chooser still open when this goes away is closed.
class DesktopFileChooser {
  public:
    DesktopFileChooser(const std::string& title, const std::vector<FileFilter>& filters,
                       unsigned long parent = 0);
    ~DesktopFileChooser();
    DesktopFileChooser(const DesktopFileChooser&) = delete;
    DesktopFileChooser& operator=(const DesktopFileChooser&) = delete;

    // Nothing while a chooser is open (waiting at most `timeoutMs` for it to end); then the answer, whose
    // `problem` says so when no chooser could be shown.
    std::optional<FileChoice> Poll(int timeoutMs = 0);

  private:
    void StartNext();

    std::vector<std::vector<std::string>> commands_;
    size_t next_ = 0;
    std::unique_ptr<ChildProcess> child_;
};

}  // namespace pellavan

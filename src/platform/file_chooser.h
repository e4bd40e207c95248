#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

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
// without capitals, as a phone names its photos "IMG_0001.JPG".
std::vector<std::string> ZenityCommand(const std::string& title, const std::vector<FileFilter>& filters);
std::vector<std::string> KdialogCommand(const std::string& title, const std::vector<FileFilter>& filters);

// Asks the user for an existing file with the desktop's own chooser: zenity, else kdialog, each started as a
// child process without a shell. Waits until the chooser closes.
FileChoice ChooseFileOnDesktop(const std::string& title, const std::vector<FileFilter>& filters);

}  // namespace pellavan

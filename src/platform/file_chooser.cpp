/*
 * Builds the command lines of the zenity and kdialog file choosers and runs them in turn as child
 * processes. StartNext starts the commands in order and skips any that cannot start. Poll waits on
 * the running child. It takes the child's trimmed output as the choice when the child exited with
 * 0 and the output names a regular file. Any other end counts as a cancel, unless
 * ChooserFailedToShow finds the window never appeared; then Poll warns and moves on. next_ stays
 * one past the running child's command.
 */
#include "platform/file_chooser.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/platform_warnings.h"

namespace pellavan {

std::vector<std::string> SplitPatterns(const std::string& patterns) {
    std::vector<std::string> words;
    size_t start = 0;
    // The loop runs until start passes the end, so the piece after the last ';' is taken.
    // "*.jpg;;*.png;" gives "*.jpg" and "*.png".
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        if (end > start) words.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

namespace {
// The patterns of "*.jpg;*.jpeg" as separate words, each also in capitals.
std::vector<std::string> PatternWords(const std::string& patterns) {
    std::vector<std::string> words;
    for (const std::string& word : SplitPatterns(patterns)) {
        std::string upper = word;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        words.push_back(word);
        // The capital form is added only when it differs: "*.jpg" gives "*.jpg" and "*.JPG", while
        // "*" stays single.
        if (upper != word) words.push_back(upper);
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The first line of a program's error output that says something; "" when there is none.
std::string FirstLineOf(const std::string& errors) {
    size_t start = 0;
    while (start < errors.size()) {
        const size_t end = std::min(errors.find('\n', start), errors.size());
        const std::string line = errors.substr(start, end - start);
        // Lines holding only spaces, tabs or carriage returns are passed over.
        if (line.find_first_not_of(" \t\r") != std::string::npos) return line;
        start = end + 1;
    }
    return "";
}

}  // namespace

std::vector<std::string> ZenityCommand(const std::string& title, const std::vector<FileFilter>& filters,
                                       unsigned long parent) {
    // Each part is its own argument with no shell between, so a title with spaces needs no
    // quoting.
    std::vector<std::string> command = {"zenity", "--file-selection", "--title=" + title};
    if (parent != 0) command.push_back("--attach=" + std::to_string(parent));
    for (const auto& filter : filters)
        command.push_back("--file-filter=" + filter.name + " | " + Joined(PatternWords(filter.patterns)));
    return command;
}

std::vector<std::string> KdialogCommand(const std::string& title, const std::vector<FileFilter>& filters,
                                        unsigned long parent) {
    std::string list;
    for (const auto& filter : filters)
        list += (list.empty() ? "" : "\n") + Joined(PatternWords(filter.patterns)) + "|" + filter.name;
    std::vector<std::string> command = {"kdialog", "--title", title};
    if (parent != 0) command.insert(command.end(), {"--attach", std::to_string(parent)});
    command.insert(command.end(), {"--getopenfilename", ".", list});
    return command;
}

bool ChooserFailedToShow(int status, const std::string& errors) {
    // An end by a signal, or an exit code above 1, is a failure. An exit of 1 fails only when the
    // error output names the display problem: with "Cannot open display" it is a failure, with
    // nothing it is a cancel.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return true;
    // What GTK and Qt say when their display cannot be reached; they then end with 1, as a cancel does.
    static const char* const kNoDisplay[] = {"cannot open display", "could not connect to display",
                                             "failed to open display", "unable to init server"};
    std::string lower = errors;
    // Lowered so the phrases match whatever case the toolkit prints.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* words : kNoDisplay) {
        if (lower.find(words) != std::string::npos) return true;
    }
    return false;
}

DesktopFileChooser::DesktopFileChooser(const std::string& title, const std::vector<FileFilter>& filters,
                                       unsigned long parent)
    : commands_{ZenityCommand(title, filters, parent), KdialogCommand(title, filters, parent)} {
    StartNext();
}

DesktopFileChooser::~DesktopFileChooser() = default;

void DesktopFileChooser::StartNext() {
    // The reset ends the previous child first. A command whose program cannot start is skipped; a
    // null child_ after the loop means none is left.
    child_.reset();
    while (next_ < commands_.size() && !child_) {
        child_ = std::make_unique<ChildProcess>(commands_[next_++]);
        if (!child_->Started()) child_.reset();
    }
}

std::optional<FileChoice> DesktopFileChooser::Poll(int timeoutMs) {
    while (child_) {
        // Still running: no answer yet.
        if (!child_->Poll(timeoutMs)) return std::nullopt;
        std::string output = child_->Output();
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        std::error_code error;
        // An exit of 0 whose output is a folder, or is empty, is no choice. Since it is no failure
        // to show either, it returns an empty FileChoice, as a cancel does.
        const bool chosen = WIFEXITED(child_->Status()) && WEXITSTATUS(child_->Status()) == 0 &&
                            std::filesystem::is_regular_file(output, error);
        if (chosen) return FileChoice{output, ""};
        if (!ChooserFailedToShow(child_->Status(), child_->Errors())) return FileChoice{};
        const std::string said = FirstLineOf(child_->Errors());
        // next_ was moved past the child's command when it started, so next_ - 1 is its command
        // and front() its program.
        PlatformWarning(commands_[next_ - 1].front() + " could not show its window" +
                        (said.empty() ? "" : ": " + said));
        StartNext();
    }
    // Reached once every command has failed to start or to show its window.
    return FileChoice{std::nullopt, "no file chooser could be shown (zenity or kdialog is needed)"};
}

}  // namespace pellavan

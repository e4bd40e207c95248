#include "platform/file_chooser.h"

#include <sys/wait.h>

#include <cctype>
#include <filesystem>

#include "platform/child_process.h"

namespace pellavan {

std::vector<std::string> SplitPatterns(const std::string& patterns) {
    std::vector<std::string> words;
    size_t start = 0;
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
        if (upper != word) words.push_back(upper);
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

std::vector<std::string> ZenityCommand(const std::string& title, const std::vector<FileFilter>& filters) {
    std::vector<std::string> command = {"zenity", "--file-selection", "--title=" + title};
    for (const auto& filter : filters)
        command.push_back("--file-filter=" + filter.name + " | " + Joined(PatternWords(filter.patterns)));
    return command;
}

std::vector<std::string> KdialogCommand(const std::string& title, const std::vector<FileFilter>& filters) {
    std::string list;
    for (const auto& filter : filters)
        list += (list.empty() ? "" : "\n") + Joined(PatternWords(filter.patterns)) + "|" + filter.name;
    return {"kdialog", "--title", title, "--getopenfilename", ".", list};
}

FileChoice ChooseFileOnDesktop(const std::string& title, const std::vector<FileFilter>& filters) {
    for (const auto& command : {ZenityCommand(title, filters), KdialogCommand(title, filters)}) {
        ChildRun run = RunChild(command);
        // A chooser that could not start its own window ends with a status other than "cancelled" (1).
        if (!run.started || !WIFEXITED(run.status) || WEXITSTATUS(run.status) > 1) continue;
        FileChoice choice;
        while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r'))
            run.output.pop_back();
        std::error_code error;
        if (WEXITSTATUS(run.status) == 0 && std::filesystem::is_regular_file(run.output, error))
            choice.path = run.output;
        return choice;
    }
    return {std::nullopt, "no file chooser could be shown (zenity or kdialog is needed)"};
}

}  // namespace pellavan

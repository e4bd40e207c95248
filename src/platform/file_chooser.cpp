#include "platform/file_chooser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

extern char** environ;

namespace pellavan {

namespace {
// The patterns of "*.jpg;*.jpeg" as separate words, each also in capitals.
std::vector<std::string> PatternWords(const std::string& patterns) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        std::string word = patterns.substr(start, end - start);
        if (!word.empty()) {
            std::string upper = word;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            words.push_back(word);
            if (upper != word) words.push_back(upper);
        }
        start = end + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

struct ChildRun {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs `command` (found on PATH, no shell) with its standard output read into the result.
ChildRun RunChild(const std::vector<std::string>& command) {
    ChildRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    run.started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (run.started) {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
            if (count > 0) run.output.append(buffer, static_cast<size_t>(count));
        }
        while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeEnds[0]);
    return run;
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

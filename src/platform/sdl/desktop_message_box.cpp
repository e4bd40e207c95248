/*
 * Shows a question box by running zenity as a child process with its standard output on a pipe. It
 * then alternates between polling the pipe for up to 50 ms and checking, without blocking, whether
 * the child has ended, and asks keepWaiting after each turn. Once the child has ended or been
 * stopped, the rest of its output is read and trimmed of line ends. It is then matched against
 * labels to give the index of the button pressed.
 */
#include "platform/sdl/desktop_message_box.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace pellavan {

namespace {

// Runs the dialog program with its output on a pipe; nothing when it cannot be started.
std::optional<pid_t> Spawn(std::vector<std::string> args, int& output) {
    int fds[2];
    // fds[0] is the parent's reading end and fds[1] the child's writing end.
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the writing end becomes standard output and the reading end is closed, so the
    // pipe reaches end of file once the child is gone.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // When spawning fails the pipe is closed and the caller gets nothing, so it can fall back to
    // another box.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the writing end at once; otherwise the final reads would never
    // see end of file.
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return std::nullopt;
    }
    output = fds[0];
    return pid;
}

}  // namespace

std::optional<DesktopBoxResult> ShowDesktopMessageBox(const std::string& title, const std::string& text,
                                                      const std::vector<std::string>& labels,
                                                      unsigned long parent,
                                                      const std::function<bool()>& keepWaiting) {
    std::vector<std::string> args = {"zenity",    "--question",       "--switch",
                                     "--no-wrap", "--no-markup",      "--icon-name=dialog-information",
                                     "--modal",   "--title=" + title, "--text=" + text};
    if (parent != 0) args.push_back("--attach=" + std::to_string(parent));
    for (const auto& label : labels) args.push_back("--extra-button=" + label);
    int output = -1;
    const auto pid = Spawn(args, output);
    if (!pid) return std::nullopt;

    DesktopBoxResult result;
    std::string chosen;
    int status = 0;
    for (;;) {
        pollfd ready{output, POLLIN, 0};
        // Reading while the box is open keeps a full pipe from blocking the child.
        if (poll(&ready, 1, 50) > 0) {
            char buffer[256];
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got > 0) chosen.append(buffer, static_cast<size_t>(got));
        }
        const pid_t done = waitpid(*pid, &status, WNOHANG);
        // Stops when the child has been reaped, or when waitpid fails for a reason other than an
        // interrupt.
        if (done == *pid || (done < 0 && errno != EINTR)) break;
        if (!keepWaiting()) {
            // SIGTERM takes the box away, and the blocking waitpid then reaps the child so it does
            // not linger.
            kill(*pid, SIGTERM);
            while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
            }
            result.interrupted = true;
            break;
        }
    }
    char buffer[256];
    // Drains what the child wrote after the last poll; read returns 0 once the pipe is empty and
    // closed.
    for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;)
        chosen.append(buffer, static_cast<size_t>(got));
    close(output);
    // The program could not show anything (no display for it): the caller falls back.
    if (!result.interrupted && WIFEXITED(status) && WEXITSTATUS(status) > 1 && chosen.empty())
        return std::nullopt;
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // Text that matches no label leaves button empty. With duplicate labels the last match wins.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == chosen) result.button = i;
    }
    return result;
}

}  // namespace pellavan

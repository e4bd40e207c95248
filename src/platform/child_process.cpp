/*
 * Runs a command as a child with its standard output and error piped back. The read ends are
 * non-blocking, and Poll alternates between draining them and reaping the child with waitpid until
 * it ends or a timeout passes. When it ends, Poll reads once more and closes both pipes. The
 * destructor ends a child still running: SIGTERM, a grace period, then SIGKILL. RunChild starts a
 * command, waits for it without limit, and returns the start flag, status, output and errors.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

extern char** environ;

namespace pellavan {

namespace {

// The child's end is looked for at least this often: a program it started may hold its pipes open.
constexpr int kSliceMs = 50;
// How long a child asked to end may take before it is killed.
constexpr int kGraceMs = 1000;

// Reads what a non-blocking pipe holds, keeping up to `limit` bytes in `into`; false at the pipe's end.
bool Drain(int fd, std::string& into, size_t limit) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            // Bytes past `limit` are read but discarded, so the child never stalls on a full pipe.
            // With limit 100, 90 bytes kept and 4096 read, 10 are appended.
            into.append(buffer, std::min(static_cast<size_t>(got), limit - std::min(limit, into.size())));
        } else if (got == 0) {
            return false;
        } else if (errno != EINTR) {
            // Returns true when the pipe is merely empty for now, and false on any other read
            // error, which closes it.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    if (command.empty()) return;
    int output[2], errors[2];
    // O_CLOEXEC keeps these pipe ends from leaking into the child except through the dup2 actions,
    // which give it its stdout and stderr.
    if (::pipe2(output, O_CLOEXEC) != 0) return;
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        ::close(output[0]);
        ::close(output[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    started_ = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(errors[1]);
    outputFd_ = output[0];
    errorFd_ = errors[0];
    if (!started_) {
        CloseOutputs();
        return;
    }
    // `ended_` is set false only here, after a successful start, so the destructor signals only a
    // child that was started.
    ended_ = false;
    ::fcntl(outputFd_, F_SETFL, ::fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(errorFd_, F_SETFL, ::fcntl(errorFd_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        ::kill(pid_, SIGTERM);
        if (!Poll(kGraceMs)) {
            ::kill(pid_, SIGKILL);
            // After SIGKILL the wait has no limit, so the child is reaped before the pipes close.
            Poll(-1);
        }
    }
    CloseOutputs();
}

bool ChildProcess::Poll(int timeoutMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!ended_) {
        ReadAvailable();
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        // A waitpid error other than EINTR also counts as the end, with status -1.
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            status_ = done == pid_ ? status : -1;
            ended_ = true;
            ReadAvailable();  // what it wrote just before it ended
            CloseOutputs();
            break;
        }
        int slice = kSliceMs;
        if (timeoutMs >= 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
            if (spent >= timeoutMs) break;
            // The slice is shortened to the time left. A 120 ms timeout with 100 ms spent waits at
            // most 20 ms.
            slice = std::min<int>(slice, timeoutMs - static_cast<int>(spent));
        }
        pollfd pipes[2] = {{outputFd_, POLLIN, 0}, {errorFd_, POLLIN, 0}};
        ::poll(pipes, 2, slice);
    }
    return ended_;
}

void ChildProcess::ReadAvailable() {
    if (outputFd_ >= 0 && !Drain(outputFd_, output_, std::string::npos)) CloseFd(outputFd_);
    if (errorFd_ >= 0 && !Drain(errorFd_, errors_, kMaxErrors)) CloseFd(errorFd_);
}

void ChildProcess::CloseOutputs() {
    CloseFd(outputFd_);
    CloseFd(errorFd_);
}

ChildRun RunChild(const std::vector<std::string>& command) {
    ChildProcess child(command);
    // A timeout of -1 waits until the child ends.
    child.Poll(-1);
    return {child.Started(), child.Status(), child.Output(), child.Errors()};
}

}  // namespace pellavan

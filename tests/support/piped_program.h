#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pellavan::testing {

// The real program with a pipe to its standard input and one from its standard output, so a test can write
// a line, read the answer and only then write the next. Its error output goes to `errorFile`.
class PipedProgram {
  public:
    PipedProgram(std::vector<std::string> arguments, const std::string& errorFile) {
        arguments.insert(arguments.begin(), PELLAVAN_BINARY);
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The program gets the signals' usual actions whatever the test runner ignores or blocks.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, usual;
        sigemptyset(&none);
        sigemptyset(&usual);
        for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) sigaddset(&usual, signal);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &usual);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (::posix_spawn(&pid_, PELLAVAN_BINARY, &actions, &attributes, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
        // A program that ended must fail the test, not end it with SIGPIPE.
        ::signal(SIGPIPE, SIG_IGN);
    }
    ~PipedProgram() {
        CloseInput();
        if (output_ >= 0) ::close(output_);
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    pid_t Pid() const { return pid_; }

    void Write(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(input_, text.data() + done, text.size() - done);
            if (wrote <= 0) return;
            done += static_cast<size_t>(wrote);
        }
    }
    void CloseInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }

    // What the program prints until its output ends with `last`, it closes its output or 20 s pass.
    std::string ReadUntil(const std::string& last) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string text;
        while (text.size() < last.size() || text.compare(text.size() - last.size(), last.size(), last) != 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[4096];
            const ssize_t got = ::read(output_, chunk, sizeof chunk);
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    }

    // The exit status once the program ends within 20 s; -1 when it does not or a signal ended it.
    int Wait() {
        if (pid_ <= 0) return -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (status_ == kRunning && std::chrono::steady_clock::now() < deadline) {
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_ == kRunning ? -1 : status_;
    }

  private:
    static constexpr int kRunning = -2;
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
    int status_ = kRunning;
};

}  // namespace pellavan::testing

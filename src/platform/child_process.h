#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace pellavan {

// A program started without a shell (found on PATH), its standard output and error output read as they
// come, so the caller need never wait for it. A child still running when this goes away is ended.
class ChildProcess {
  public:
    // The error output kept; the rest is read and dropped, so a chatty program never blocks on its pipe.
    static constexpr size_t kMaxErrors = 64 * 1024;

    explicit ChildProcess(const std::vector<std::string>& command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    // Reads what the child wrote and looks whether it has ended, waiting at most `timeoutMs` for that
    // (-1: until it ends). True once it has ended (or never started).
    bool Poll(int timeoutMs = 0);
    bool Ended() const { return ended_; }
    // Its wait status once ended.
    int Status() const { return status_; }
    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

  private:
    void ReadAvailable();
    void CloseOutputs();

    pid_t pid_ = -1;
    bool started_ = false;
    bool ended_ = true;
    int status_ = -1;
    int outputFd_ = -1;
    int errorFd_ = -1;
    std::string output_;
    std::string errors_;
};

// How a child program ended: whether it started, its wait status and what it printed.
struct ChildRun {
    bool started = false;
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs `command` (found on PATH, no shell) with its output and error output read into the result, and
// waits for it.
ChildRun RunChild(const std::vector<std::string>& command);

}  // namespace pellavan

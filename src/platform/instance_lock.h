#pragma once
#include <string>

namespace pellavan {

// An advisory lock on a file in the game folder: only one running game per folder.
class InstanceLock {
  public:
    enum class Result {
        Acquired,    // this run holds the lock
        Held,        // another run holds it
        Unwritable,  // the folder cannot be written (Problem() says why); no other run holds the lock
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const std::string& diskPath);
    const std::string& Problem() const { return problem_; }

  private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace pellavan

#pragma once
#include <sys/types.h>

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

    // The run that holds the lock writes its process id into the file, so a second run can find it.
    Result Acquire(const std::string& diskPath);
    const std::string& Problem() const { return problem_; }
    // After Held: the process id the holder wrote; 0 when it wrote none.
    pid_t Holder() const { return holder_; }

  private:
    int fd_ = -1;
    std::string problem_;
    pid_t holder_ = 0;
};

}  // namespace pellavan

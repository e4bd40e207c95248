#pragma once
#include <string>

namespace pellavan {

// An advisory lock on a file in the game folder: only one running game per folder.
class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock (or the file cannot be made).
    bool Acquire(const std::string& diskPath);

  private:
    int fd_ = -1;
};

}  // namespace pellavan

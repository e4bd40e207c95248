#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pellavan {

namespace {
pid_t ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    return got > 0 ? static_cast<pid_t>(std::atol(text)) : 0;
}

// A lock without the process id still locks; only bringing this run forward is lost then.
void WriteHolder(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

std::string FolderOf(const std::string& diskPath) {
    const auto slash = diskPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : diskPath.substr(0, slash);
}
}  // namespace

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

InstanceLock::Result InstanceLock::Acquire(const std::string& diskPath) {
    if (fd_ >= 0) return problem_.empty() ? Result::Acquired : Result::Unwritable;
    // Never through a link: a lock file that is one would have the game write its process id elsewhere.
    int fd = ::open(diskPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = errno == ELOOP ? diskPath + " is a symbolic link" : std::strerror(errno);
        // A lock file left from an earlier run can still be locked for reading, so a second run is still
        // told apart from a folder that cannot be written.
        fd = ::open(diskPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return Result::Unwritable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        holder_ = ReadHolder(fd);
        ::close(fd);
        return Result::Held;
    }
    fd_ = fd;
    if (problem_.empty()) WriteHolder(fd);
    if (problem_.empty() && ::access(FolderOf(diskPath).c_str(), W_OK) != 0) problem_ = std::strerror(errno);
    return problem_.empty() ? Result::Acquired : Result::Unwritable;
}

}  // namespace pellavan

#pragma once
#include <sys/types.h>

#include <cstddef>

namespace pellavan {

// The system calls the file layer writes through. The real ones by default; a test may put a recorder
// around them to see which calls a write makes and in what order.
class DiskCalls {
  public:
    virtual ~DiskCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Close(int fd);

    // The calls as the system makes them.
    static DiskCalls& Real();
};

}  // namespace pellavan

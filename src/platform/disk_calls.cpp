/*
 * Passes each call straight to the matching POSIX call and returns its result, with errno as that
 * call left it; Real hands out one shared instance made on first use.
 */
#include "platform/disk_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pellavan {

int DiskCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t DiskCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int DiskCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int DiskCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int DiskCalls::Close(int fd) {
    return ::close(fd);
}

DiskCalls& DiskCalls::Real() {
    static DiskCalls real;
    return real;
}

}  // namespace pellavan

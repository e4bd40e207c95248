/*
 * Reads a sound file's bytes at any offset, from memory or from an open descriptor, and decodes
 * little-endian fields from a byte range through a cursor. ReadAt gives a short count instead of
 * failing. U8 to U64, Skip and Sized all read through Take, the one bounds check, and once the
 * cursor is overrun every later Take gives null.
 */
#include "media/sound/containers/sound_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pellavan {

size_t MemoryBytes::ReadAt(uint64_t offset, uint8_t* into, size_t size) {
    if (offset >= bytes_.size()) return 0;
    // The count is clipped at the end: 10 bytes held, offset 8, size 4 copies 2.
    const size_t count = std::min<uint64_t>(size, bytes_.size() - offset);
    std::memcpy(into, bytes_.data() + offset, count);
    return count;
}

FileBytes::~FileBytes() {
    if (fd_ >= 0) ::close(fd_);
}

int OpenRegularFile(const std::string& path, int& fd, uint64_t& size) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    size = static_cast<uint64_t>(info.st_size);
    return 0;
}

size_t FileBytes::ReadAt(uint64_t offset, uint8_t* into, size_t size) {
    size_t got = 0;
    while (got < size) {
        // Retried after a signal; end of file (0) or an error ends the loop with what was read so
        // far.
        const ssize_t n = ::pread(fd_, into + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

uint64_t ByteCursor::Number(size_t bytes) {
    const uint8_t* at = Take(bytes);
    uint64_t value = 0;
    if (at) {
        // From the last byte down, so 0x34 0x12 gives 0x1234.
        for (size_t i = bytes; i-- > 0;) value = (value << 8) | at[i];
    }
    return value;
}

uint32_t ByteCursor::Sized(uint32_t lengthType, uint32_t absent) {
    switch (lengthType & 3) {
        case 1:
            return U8();
        case 2:
            return U16();
        case 3:
            return U32();
        default:
            return absent;
    }
}

const uint8_t* ByteCursor::Take(size_t bytes) {
    // Compared against what is left rather than pos_ + bytes, so a huge count cannot wrap past the
    // end.
    if (overrun_ || bytes > size_ - pos_) {
        overrun_ = true;
        return nullptr;
    }
    const uint8_t* at = data_ + pos_;
    pos_ += bytes;
    return at;
}

}  // namespace pellavan

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pellavan {

// Opens a regular file for reading into `fd`, without blocking (a named pipe would never end): 0, or the
// errno of the failure (EISDIR, or EINVAL for what is no regular file). `size` is its size then.
int OpenRegularFile(const std::string& path, int& fd, uint64_t& size);

// The bytes of a sound file, read where a reader asks.
class SoundBytes {
  public:
    virtual ~SoundBytes() = default;
    virtual uint64_t Size() const = 0;
    // Up to `size` bytes at `offset`; how many there were (fewer at the end of the file or on a fault).
    virtual size_t ReadAt(uint64_t offset, uint8_t* into, size_t size) = 0;
};

// Bytes held in memory.
class MemoryBytes final : public SoundBytes {
  public:
    explicit MemoryBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, uint8_t* into, size_t size) override;

  private:
    std::vector<uint8_t> bytes_;
};

// A regular file, sized once.
class FileBytes final : public SoundBytes {
  public:
    FileBytes() = default;
    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    // 0 when open, else the errno of the failure, as OpenRegularFile gives it.
    int Open(const std::string& path) { return OpenRegularFile(path, fd_, size_); }
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, uint8_t* into, size_t size) override;

  private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Little-endian fields read from a byte range, never past its end: a read beyond it gives 0 and marks the
// cursor as overrun.
class ByteCursor {
  public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t U8() { return static_cast<uint32_t>(Number(1)); }
    uint32_t U16() { return static_cast<uint32_t>(Number(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
    uint64_t U64() { return Number(8); }
    // A field whose width (0, 1, 2 or 4 bytes) is given by a two-bit length type; `absent` when 0.
    uint32_t Sized(uint32_t lengthType, uint32_t absent = 0);
    const uint8_t* Take(size_t bytes);
    void Skip(size_t bytes) { Take(bytes); }
    size_t Position() const { return pos_; }
    size_t Left() const { return size_ - pos_; }
    bool Overrun() const { return overrun_; }

  private:
    uint64_t Number(size_t bytes);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

}  // namespace pellavan

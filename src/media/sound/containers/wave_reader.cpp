#include "media/sound/containers/wave_reader.h"

#include <algorithm>
#include <cstring>

namespace pellavan {
namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
// FFmpeg's demuxer hands out plain samples in pieces of this many bytes, in whole frames.
constexpr uint32_t kPieceBytes = 4096;

struct Chunk {
    char tag[4];
    uint32_t size;
};

bool ReadChunk(SoundBytes& bytes, uint64_t at, Chunk& chunk) {
    uint8_t header[kChunkHeaderBytes];
    if (bytes.ReadAt(at, header, sizeof header) != sizeof header) return false;
    std::memcpy(chunk.tag, header, 4);
    chunk.size = ByteCursor(header + 4, 4).U32();
    return true;
}

bool IsTag(const Chunk& chunk, const char* tag) {
    return std::memcmp(chunk.tag, tag, 4) == 0;
}

// Plain samples in whole frames of the size their width gives.
bool IsPlain(const SoundStreamFormat& f) {
    const bool integer =
        f.formatTag == kWaveIntegerSamples &&
        (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
    const bool floats = f.formatTag == kWaveFloatSamples && (f.bitsPerSample == 32 || f.bitsPerSample == 64);
    return (integer || floats) && f.channels > 0 && f.extra.empty() && f.sampleRate > 0 &&
           f.sampleRate <= INT32_MAX && f.blockAlign == f.channels * (f.bitsPerSample / 8);
}

// The sub-format GUIDs of an extensible format that stand for a plain format tag: the tag, then these.
constexpr uint8_t kSubFormatBase[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint16_t kWaveExtensible = 0xFFFE;
constexpr size_t kExtensibleBytes = 22;

// The extensible format's own fields, which turn it into the plain format its sub-format names; false for
// a sub-format that names none, or valid bits other than the stored ones.
bool ReadExtensible(SoundStreamFormat& format) {
    if (format.extra.size() < kExtensibleBytes) return false;
    ByteCursor c(format.extra.data(), format.extra.size());
    const uint32_t validBits = c.U16();
    format.channelMask = c.U32();
    const uint8_t* subFormat = c.Take(16);
    if ((validBits != 0 && validBits != format.bitsPerSample) ||
        std::memcmp(subFormat + 2, kSubFormatBase, sizeof kSubFormatBase) != 0)
        return false;
    format.formatTag = static_cast<uint16_t>(subFormat[0] | subFormat[1] << 8);
    format.extra.erase(format.extra.begin(), format.extra.begin() + kExtensibleBytes);
    return true;
}

bool ReadFormat(SoundBytes& bytes, uint64_t at, uint32_t size, SoundStreamFormat& format) {
    if (size < 16 || size > 64) return false;
    uint8_t body[64];
    if (bytes.ReadAt(at, body, size) != size) return false;
    if (!ReadWaveFormat(ByteCursor(body, size), format)) return false;
    if (format.formatTag == kWaveExtensible && !ReadExtensible(format)) return false;
    return IsPlain(format);
}

class WaveReader final : public SoundContainer {
  public:
    WaveReader(SoundBytes& bytes, SoundStreamFormat format, uint64_t start, uint64_t end)
        : bytes_(bytes), format_(std::move(format)), next_(start), end_(end) {
        const uint32_t frame = std::max<uint32_t>(format_.blockAlign, 1);
        piece_ = std::max(kPieceBytes, frame) / frame * frame;
    }

    const SoundStreamFormat& Format() const override { return format_; }

    bool NextPacket(std::vector<uint8_t>& packet) override {
        if (next_ >= end_) return false;
        packet.resize(static_cast<size_t>(std::min<uint64_t>(piece_, end_ - next_)));
        const size_t got = bytes_.ReadAt(next_, packet.data(), packet.size());
        packet.resize(got);
        next_ = got == 0 ? end_ : next_ + got;
        return got > 0;
    }

  private:
    SoundBytes& bytes_;
    SoundStreamFormat format_;
    uint64_t next_, end_;
    uint32_t piece_ = kPieceBytes;
};

// Whether another data chunk follows `from`, walked as FFmpeg's demuxer walks on at the end of the data.
bool MoreDataAfter(SoundBytes& bytes, uint64_t from) {
    Chunk chunk{};
    for (uint64_t at = from; at < bytes.Size() && ReadChunk(bytes, at, chunk);) {
        if (IsTag(chunk, "data")) return true;
        at += kChunkHeaderBytes + chunk.size + (chunk.size & 1);
    }
    return false;
}

}  // namespace

std::unique_ptr<SoundContainer> OpenWaveReader(SoundBytes& bytes) {
    // 1. The chunks after "RIFF" size "WAVE": the first format, the one data chunk.
    SoundStreamFormat format;
    bool haveFormat = false;
    uint64_t dataStart = 0, dataSize = 0;
    Chunk chunk{};
    for (uint64_t at = 12; ReadChunk(bytes, at, chunk);) {
        const uint64_t body = at + kChunkHeaderBytes;
        if (IsTag(chunk, "fmt ") && !haveFormat) {
            if (!ReadFormat(bytes, body, chunk.size, format)) return nullptr;
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            if (dataStart != 0) return nullptr;
            dataStart = body;
            dataSize = chunk.size;
        } else if (IsTag(chunk, "XMA2") || IsTag(chunk, "SMV0")) {
            return nullptr;
        }
        const uint64_t next = body + chunk.size;
        if (next >= bytes.Size()) break;
        at = next + (next & 1);
    }
    // 2. A data chunk of stated size within the file, with no other after it.
    if (!haveFormat || dataStart == 0 || dataSize == 0 || dataSize == UINT32_MAX ||
        dataSize > bytes.Size() - dataStart || MoreDataAfter(bytes, dataStart + dataSize))
        return nullptr;
    // 3. Its length in frames, at the stream's own rate.
    format.duration = static_cast<int64_t>(dataSize * 8 / (uint64_t{format.channels} * format.bitsPerSample));
    format.timeBaseDen = static_cast<int>(format.sampleRate);
    return std::make_unique<WaveReader>(bytes, std::move(format), dataStart, dataStart + dataSize);
}

}  // namespace pellavan

#include "media/sound/containers/asf_reader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

namespace pellavan {
namespace {

using Guid = uint8_t[16];

// GUIDs as they are stored: the first three fields little-endian.
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kDataObject = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamProperties = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                    0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kHeaderExtension = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                   0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kExtendedStreamProperties = {0xCB, 0xA5, 0xE6, 0x14, 0x72, 0xC6, 0x32, 0x43,
                                            0x83, 0x99, 0xA9, 0x69, 0x52, 0x06, 0x5B, 0x5A};
constexpr Guid kContentEncryption = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                     0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
constexpr Guid kExtendedContentEncryption = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                             0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};
constexpr Guid kAudioMedia = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                              0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};

// A header larger than this is no sound file of the game's.
constexpr uint64_t kLargestHeader = 1u << 20;
constexpr uint32_t kLargestPacket = 1u << 20;
constexpr uint32_t kLargestObject = 1u << 24;
// A payload's header is never shorter; less left in a packet is its padding.
constexpr uint32_t kPayloadHeaderBytes = 6;
constexpr size_t kObjectHeaderBytes = 24;

bool Is(const uint8_t* at, const Guid& guid) {
    return std::memcmp(at, guid, sizeof(Guid)) == 0;
}

bool IsWmaTag(uint32_t tag) {
    return tag >= 0x160 && tag <= 0x163;  // WMA 1, 2, Pro and Lossless
}

// What the header says, gathered from its objects.
struct AsfHeader {
    bool fileProperties = false, declined = false;
    uint64_t fileSize = 0, playTime = 0;
    uint32_t preroll = 0, flags = 0, minPacket = 0, maxPacket = 0;
    int streams = 0;
    uint32_t streamNumber = 0;
    SoundStreamFormat format;
};

void ReadFileProperties(ByteCursor c, AsfHeader& header) {
    c.Skip(16);  // file id
    header.fileSize = c.U64();
    c.Skip(16);  // creation date, packet count
    header.playTime = c.U64();
    c.Skip(8);  // send duration
    header.preroll = c.U32();
    c.Skip(4);  // the preroll's high half, which FFmpeg ignores too
    header.flags = c.U32();
    header.minPacket = c.U32();
    header.maxPacket = c.U32();
    header.fileProperties = !c.Overrun();
    if (!header.fileProperties) header.declined = true;
}

// A WAVEFORMATEX of at least 18 bytes, of a sound.
bool ReadAudioFormat(ByteCursor c, SoundStreamFormat& format) {
    return c.Left() >= 18 && ReadWaveFormat(c, format) && format.channels > 0 && format.sampleRate > 0 &&
           format.sampleRate <= INT32_MAX;
}

void ReadStreamProperties(ByteCursor c, AsfHeader& header) {
    ++header.streams;
    const uint8_t* type = c.Take(16);
    c.Skip(16 + 8);  // error correction type, time offset
    const uint32_t specificBytes = c.U32();
    c.Skip(4);  // error correction length
    const uint32_t flags = c.U16();
    c.Skip(4);
    const uint8_t* specific = c.Take(specificBytes);
    if (c.Overrun() || !Is(type, kAudioMedia) || (flags & 0x8000) ||
        !ReadAudioFormat(ByteCursor(specific, specificBytes), header.format) ||
        !IsWmaTag(header.format.formatTag)) {
        header.declined = true;
        return;
    }
    // Audio spread over several packets ("span" above 1) would need unscrambling.
    if (c.Left() >= 8 && c.U8() > 1) header.declined = true;
    header.streamNumber = flags & 0x7f;
}

void ReadObjects(ByteCursor c, AsfHeader& header, bool inExtension);

void ReadObject(const uint8_t* guid, ByteCursor body, AsfHeader& header, bool inExtension) {
    if (Is(guid, kFileProperties) && !inExtension) {
        ReadFileProperties(body, header);
    } else if (Is(guid, kStreamProperties)) {
        if (inExtension) header.declined = true;
        ReadStreamProperties(body, header);
    } else if (Is(guid, kHeaderExtension) && !inExtension) {
        body.Skip(16 + 2 + 4);  // reserved GUID and word, the extension's data size
        if (body.Overrun()) header.declined = true;
        ReadObjects(body, header, true);
    } else if (Is(guid, kExtendedStreamProperties) || Is(guid, kContentEncryption) ||
               Is(guid, kExtendedContentEncryption)) {
        header.declined = true;
    }
}

void ReadObjects(ByteCursor c, AsfHeader& header, bool inExtension) {
    while (c.Left() > 0 && !header.declined) {
        const uint8_t* guid = c.Take(16);
        const uint64_t size = c.U64();
        if (c.Overrun() || size < kObjectHeaderBytes || size - kObjectHeaderBytes > c.Left()) {
            header.declined = true;
            return;
        }
        const auto bodyBytes = static_cast<size_t>(size - kObjectHeaderBytes);
        ReadObject(guid, ByteCursor(c.Take(bodyBytes), bodyBytes), header, inExtension);
    }
}

// The stream's length in ms as FFmpeg takes it: the play time less the preroll, for a file whose size is
// within 5% of what its header says.
std::optional<int64_t> DurationMs(const AsfHeader& header, uint64_t fileSize) {
    const auto actual = static_cast<int64_t>(fileSize);
    const auto stated = static_cast<int64_t>(header.fileSize);
    if (stated > 0 && std::llabs(actual - stated) >= std::min(actual, stated) / 20) return std::nullopt;
    const int64_t ms = static_cast<int64_t>(header.playTime / 10000) - header.preroll;
    if (ms <= 0) return std::nullopt;
    return ms;
}

class AsfReader final : public SoundContainer {
  public:
    AsfReader(SoundBytes& bytes, const AsfHeader& header, uint64_t firstPacket, uint64_t end)
        : bytes_(bytes),
          format_(header.format),
          stream_(header.streamNumber),
          packetBytes_(header.maxPacket),
          next_(firstPacket),
          end_(end),
          buffer_(header.maxPacket) {}

    const SoundStreamFormat& Format() const override { return format_; }

    bool NextPacket(std::vector<uint8_t>& packet) override {
        while (ready_.empty()) {
            if (!ReadDataPacket()) return false;
        }
        packet = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

  private:
    // The next data packet's payloads; false past the last packet.
    bool ReadDataPacket() {
        if (next_ >= end_ || end_ - next_ < packetBytes_) return false;
        if (bytes_.ReadAt(next_, buffer_.data(), packetBytes_) != packetBytes_) return false;
        next_ += packetBytes_;
        ParsePacket(ByteCursor(buffer_.data(), packetBytes_));
        return true;
    }

    // One packet: its parsing information, then each payload. A payload that does not fit ends the
    // packet; the next one is read as usual.
    void ParsePacket(ByteCursor c) {
        uint32_t flags = c.U8();
        if (flags & 0x80) {
            if (!(flags & 0x60)) c.Skip(flags & 0x0F);  // error correction data
            flags = c.U8();
        }
        const uint32_t property = c.U8();
        const uint32_t length = c.Sized(flags >> 5, packetBytes_);
        c.Sized(flags >> 1);  // sequence
        uint32_t padding = c.Sized(flags >> 3);
        c.Skip(4 + 2);  // send time, duration
        uint32_t segments = 1, lengthTypes = 0x80;
        if (flags & 1) {
            lengthTypes = c.U8();
            segments = lengthTypes & 0x3f;
        }
        const auto headerBytes = static_cast<uint32_t>(c.Position());
        if (c.Overrun() || length == 0 || length > packetBytes_ || padding >= length ||
            headerBytes > length - padding)
            return;
        uint32_t left = length - padding - headerBytes;
        padding += packetBytes_ - length;  // a shorter packet is padded to the fixed size
        Payloads payloads{c, flags, property, lengthTypes, left, padding};
        for (; segments > 0 && payloads.left >= kPayloadHeaderBytes; --segments) {
            if (!ReadPayload(payloads)) return;
        }
    }

    struct Payloads {
        ByteCursor& c;
        uint32_t flags, property, lengthTypes, left, padding;
    };

    struct Payload {
        uint32_t stream = 0, offset = 0, size = 0;
        bool grouped = false;  // small objects, each behind its length byte
    };

    // A payload's header: its stream, offset, replicated data and length; false when it does not fit.
    bool ReadPayloadHeader(Payloads& p, Payload& payload) {
        ByteCursor& c = p.c;
        const size_t start = c.Position();
        payload.stream = c.U8() & 0x7f;
        c.Sized(p.property >> 4);  // media object number
        payload.offset = c.Sized(p.property >> 2);
        const uint32_t replicated = c.Sized(p.property);
        if (c.Overrun() || c.Position() - start + uint64_t{replicated} > p.left) return false;
        payload.grouped = replicated == 1;
        if (replicated >= 8) {
            objectSize_ = c.U32();
            if (objectSize_ >= kLargestObject) {
                objectSize_ = 0;
                return false;
            }
            c.Skip(replicated - 4);
        } else if (payload.grouped) {
            c.Skip(1);  // presentation time delta
        } else if (replicated != 0) {
            return false;
        }
        const bool stated = p.flags & 1;
        if (stated) payload.size = c.Sized(p.lengthTypes >> 6);
        const auto header = static_cast<uint32_t>(c.Position() - start);
        if (c.Overrun() || header > p.left) return false;
        p.left -= header;
        if (!stated) payload.size = p.left;
        // A stated length that runs into the padding takes what it needs of it.
        if (payload.size > p.left) {
            if (payload.size - p.left > p.padding) return false;
            p.padding -= payload.size - p.left;
            p.left = payload.size;
        }
        return true;
    }

    bool ReadPayload(Payloads& p) {
        Payload payload;
        if (!ReadPayloadHeader(p, payload)) return false;
        const uint8_t* data = p.c.Take(payload.size);
        if (!data) return false;
        p.left -= payload.size;
        if (payload.stream != stream_) return true;
        if (!payload.grouped) {
            Assemble(objectSize_, payload.offset, data, payload.size);
            return true;
        }
        ByteCursor group(data, payload.size);
        while (group.Left() > 0) {
            const uint32_t objectBytes = group.U8();
            const uint8_t* object = group.Take(objectBytes);
            if (!object) break;
            Assemble(objectBytes, 0, object, objectBytes);
        }
        return true;
    }

    // A fragment of a media object. Fragments come in order, so an object holds only the bytes that came
    // (a file cannot make it fill megabytes it never sends); one out of order drops the object, whose
    // bytes before it are lost anyway. The object is ready once it holds as many bytes as it says.
    void Assemble(uint32_t objectSize, uint32_t offset, const uint8_t* data, uint32_t size) {
        if (offset == 0) {
            object_.clear();
            objectBytes_ = objectSize;
        } else if (offset != object_.size() || objectSize != objectBytes_) {
            object_.clear();  // out of order, or its start never came
            return;
        }
        if (size > objectBytes_ - object_.size()) {
            object_.clear();
            return;
        }
        object_.insert(object_.end(), data, data + size);
        if (object_.empty() || object_.size() < objectBytes_) return;
        ready_.push_back(std::move(object_));
        object_.clear();
    }

    SoundBytes& bytes_;
    SoundStreamFormat format_;
    uint32_t stream_, packetBytes_;
    uint64_t next_, end_;
    std::vector<uint8_t> buffer_;
    uint32_t objectSize_ = 0;
    std::vector<uint8_t> object_;  // the object being assembled
    uint32_t objectBytes_ = 0;     // the size it says it has
    std::deque<std::vector<uint8_t>> ready_;
};

}  // namespace

bool IsAsfHeader(const uint8_t* start) {
    return Is(start, kHeaderObject);
}

std::unique_ptr<SoundContainer> OpenAsfReader(SoundBytes& bytes) {
    // 1. The header object, whole, within the file and of a size a sound file's header has.
    uint8_t top[30];
    if (bytes.ReadAt(0, top, sizeof top) != sizeof top || !IsAsfHeader(top)) return nullptr;
    const uint64_t headerSize = ByteCursor(top + 16, 8).U64();
    if (headerSize < sizeof top || headerSize > kLargestHeader || headerSize > bytes.Size()) return nullptr;
    std::vector<uint8_t> header(static_cast<size_t>(headerSize));
    if (bytes.ReadAt(0, header.data(), header.size()) != header.size()) return nullptr;

    // 2. Its objects: one WMA stream, fixed-size packets, not broadcast, a length FFmpeg takes as stated.
    AsfHeader found;
    ReadObjects(ByteCursor(header.data() + sizeof top, header.size() - sizeof top), found, false);
    if (found.declined || !found.fileProperties || found.streams != 1 || (found.flags & 1) ||
        found.minPacket != found.maxPacket || found.maxPacket == 0 || found.maxPacket > kLargestPacket)
        return nullptr;
    const std::optional<int64_t> ms = DurationMs(found, bytes.Size());
    if (!ms) return nullptr;
    found.format.duration = *ms;
    found.format.timeBaseDen = 1000;

    // 3. The data object right after it; its packets end where it says, or with the file.
    uint8_t data[50];
    if (bytes.ReadAt(headerSize, data, sizeof data) != sizeof data || !Is(data, kDataObject)) return nullptr;
    const uint64_t dataSize = ByteCursor(data + 16, 8).U64();
    uint64_t end = bytes.Size();
    if (dataSize >= 100 && dataSize <= end - headerSize) end = headerSize + dataSize;
    return std::make_unique<AsfReader>(bytes, found, headerSize + sizeof data, end);
}

}  // namespace pellavan

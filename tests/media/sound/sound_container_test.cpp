#include "media/sound/containers/sound_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/sound/device/sound_devices.h"
#include "media/sound/sound_decoder_module.h"
#include "platform/program_module.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SoundFixture(const std::string& name) {
    return std::string(PELLAVAN_FIXTURES) + "/sounds/" + name;
}

// One sound module's decoder, opened from the built game folder.
struct ModuleDecoder {
    explicit ModuleDecoder(const char* fileName) : module(fileName, error) {
        auto entry = reinterpret_cast<NewSoundDecoder>(module.Entry(kNewSoundDecoderEntry, error));
        if (entry) decoder.reset(entry());
    }
    std::string error;
    ProgramModule module;
    std::unique_ptr<SoundDecoder> decoder;
};

// A sound made by FFmpeg's own encoder in a layout the game's files may come in.
std::string Encoded(const testing::TempFolder& folder, const std::string& name, const std::string& format,
                    const std::string& codec) {
    const std::string path = folder.Path() + "/" + name;
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i \"sine=frequency=330:duration=1.3,aformat=" + format + "\" " + codec +
        " " + path;
    return std::system(command.c_str()) == 0 ? path : std::string();
}

bool SameSamples(const PcmBuffer& a, const PcmBuffer& b) {
    return a.Frames() == b.Frames() && a.Channels() == b.Channels() &&
           std::memcmp(a.Read().samples, b.Read().samples, a.Bytes()) == 0;
}

// Every sound of the demo, and other layouts FFmpeg's encoder writes, decoded by the codec module with the
// engine's own container readers gives exactly the samples FFmpeg's demuxers give, at the start of a long
// sound too; none of them is handed on.
TEST(SoundContainers, TheCodecModuleDecodesEverySoundAsFfmpegsDemuxersDo) {
    ModuleDecoder own(kSoundCodecModule), ffmpeg(kSoundDecoderModule);
    ASSERT_TRUE(own.decoder && ffmpeg.decoder) << own.error << ffmpeg.error;
    std::vector<std::string> sounds = {SoundFixture("tone.wav"), SoundFixture("tone.wma")};
    for (const auto& entry : fs::recursive_directory_iterator(std::string(PELLAVAN_GAME_DIR) + "/Info")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".wav" || extension == ".wma") sounds.push_back(entry.path().string());
    }
    testing::TempFolder folder;
    struct Layout {
        const char *name, *format, *codec;
    };
    for (const Layout& l :
         {Layout{"u8.wav", "sample_fmts=u8:sample_rates=8000:channel_layouts=mono", ""},
          Layout{"s24.wav", "sample_fmts=s32:sample_rates=48000:channel_layouts=stereo", "-c:a pcm_s24le"},
          Layout{"s32.wav", "sample_fmts=s32:sample_rates=96000:channel_layouts=stereo", ""},
          Layout{"f32.wav", "sample_fmts=flt:sample_rates=44100:channel_layouts=stereo", ""},
          Layout{"f64.wav", "sample_fmts=dbl:sample_rates=11025:channel_layouts=mono", ""},
          Layout{"surround.wav", "sample_fmts=s16:sample_rates=44100:channel_layouts=5.1", ""},
          Layout{"quad.wav", "sample_fmts=s16:sample_rates=22050:channel_layouts=quad", ""},
          Layout{"v1.wma", "sample_rates=22050:channel_layouts=stereo", "-c:a wmav1"},
          Layout{"v2.wma", "sample_rates=44100:channel_layouts=stereo", "-c:a wmav2 -b:a 160k"},
          Layout{"v2mono.wma", "sample_rates=16000:channel_layouts=mono", "-c:a wmav2 -b:a 32k"}}) {
        const std::string path = Encoded(folder, l.name, l.format, l.codec);
        ASSERT_FALSE(path.empty()) << l.name;
        sounds.push_back(path);
    }
    ASSERT_GT(sounds.size(), 100u);
    for (const std::string& sound : sounds) {
        std::string ownError, ffmpegError;
        const auto mine = own.decoder->Decode(sound, ownError);
        const auto theirs = ffmpeg.decoder->Decode(sound, ffmpegError);
        ASSERT_TRUE(mine) << sound << ": " << ownError;
        ASSERT_TRUE(theirs) << sound << ": " << ffmpegError;
        EXPECT_TRUE(SameSamples(*mine, *theirs))
            << sound << ": " << mine->Frames() << " against " << theirs->Frames();

        FileBytes file;
        ASSERT_EQ(file.Open(sound), 0) << sound;
        const auto container = OpenSoundContainer(file);
        ASSERT_TRUE(container) << sound;
        const SoundStreamFormat& format = container->Format();
        EXPECT_NEAR(static_cast<double>(format.duration) / format.timeBaseDen, theirs->Duration(), 0.1)
            << sound << ": the length the header gives";

        const auto myStart = own.decoder->DecodeStart(sound, 3 * PcmBuffer::kRate, ownError);
        const auto theirStart = ffmpeg.decoder->DecodeStart(sound, 3 * PcmBuffer::kRate, ffmpegError);
        ASSERT_TRUE(myStart && theirStart) << sound;
        EXPECT_EQ(myStart->Complete(), theirStart->Complete())
            << sound << ": the header's length is read alike";
        EXPECT_TRUE(SameSamples(*myStart, *theirStart)) << sound;
    }
}

// A file the codec module declines, or every file when that module cannot be opened, is decoded by the
// module with FFmpeg's demuxers.
TEST(SoundContainers, WhatTheCodecModuleDoesNotTakeTheDecoderModuleDecodes) {
    testing::TempFolder folder;
    const std::string alaw =
        Encoded(folder, "alaw.wav", "sample_rates=8000:channel_layouts=mono", "-c:a pcm_alaw");
    ASSERT_FALSE(alaw.empty());
    std::string error;
    const auto declined = CreateFfmpegDecoder()->Decode(alaw, error);
    ASSERT_TRUE(declined) << error;
    EXPECT_NEAR(declined->Duration(), 1.3, 0.01);

    testing::TempFolder modules;
    fs::copy_file(std::string(PELLAVAN_GAME_DIR) + "/" + kSoundDecoderModule,
                  modules.Path() + "/" + kSoundDecoderModule);
    SetProgramModuleFolder(modules.Path());
    const auto alone = CreateFfmpegDecoder()->Decode(SoundFixture("tone.wma"), error);
    SetProgramModuleFolder(PELLAVAN_GAME_DIR);
    ASSERT_TRUE(alone) << error;
    EXPECT_NEAR(alone->Duration(), 32768.0 / 22050, 0.003);
}

// Byte offsets into the fixtures, for the layouts made from them below.
constexpr size_t kWmaFlags = 30 + 24 + 64;       // file properties: flags
constexpr size_t kWmaMaxPacket = kWmaFlags + 8;  // its largest packet size
constexpr size_t kWmaFileSize = 30 + 24 + 16;    // the file size it states
constexpr size_t kWmaSpan = 280 + 78 + 28;       // the stream's audio spread: its span
constexpr size_t kWaveTag = 20, kWaveBits = 34;  // the format chunk's tag and sample width
constexpr size_t kWaveDataTag = 36;

// Layouts the codec module does not read itself are declined, so FFmpeg's demuxers take them as before.
TEST(SoundContainers, LayoutsReadOtherwiseByFfmpegAreDeclined) {
    const std::vector<uint8_t> wma = FileContent(SoundFixture("tone.wma"));
    const std::vector<uint8_t> wav = FileContent(SoundFixture("tone.wav"));
    ASSERT_EQ(std::memcmp(wav.data() + kWaveDataTag, "data", 4), 0) << "the fixture's layout changed";
    ASSERT_EQ(wma[kWmaMaxPacket - 4], wma[kWmaMaxPacket]) << "the fixture's layout changed";
    ASSERT_EQ(wma[kWmaSpan], 1) << "the fixture's layout changed";
    struct Case {
        const char* what;
        bool wave;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    const std::vector<Case> cases = {
        {"a broadcast file", false, [](auto& b) { b[kWmaFlags] |= 1; }},
        {"scrambled audio", false, [](auto& b) { b[kWmaSpan] = 2; }},
        {"packets of two sizes", false, [](auto& b) { b[kWmaMaxPacket] += 1; }},
        {"a stated size 10% off", false,
         [](auto& b) { b[kWmaFileSize + 1] = static_cast<uint8_t>(b[kWmaFileSize + 1] + b.size() / 2560); }},
        {"a header past the file", false, [](auto& b) { b[16 + 3] = 0x40; }},
        {"a cut header", false, [](auto& b) { b.resize(400); }},
        {"12-bit samples", true, [](auto& b) { b[kWaveBits] = 12; }},
        {"A-law samples", true, [](auto& b) { b[kWaveTag] = 6; }},
        {"an extensible format", true, [](auto& b) { b[kWaveTag] = 0xFE, b[kWaveTag + 1] = 0xFF; }},
        {"a data chunk of open length", true,
         [](auto& b) { std::memset(b.data() + kWaveDataTag + 4, 0, 4); }},
        {"a data chunk past the file", true, [](auto& b) { b.erase(b.end() - 2, b.end()); }},
        {"a second data chunk", true,
         [](auto& b) {
             const char more[] = "data\4\0\0\0abcd";
             b.insert(b.end(), more, more + 12);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.wave ? wav : wma;
        MemoryBytes original(bytes);
        ASSERT_TRUE(OpenSoundContainer(original)) << c.what << ": the fixture itself is read";
        c.change(bytes);
        MemoryBytes changed(bytes);
        EXPECT_FALSE(OpenSoundContainer(changed)) << c.what;
    }
}

// An ASF file of one WMA stream with packets of `packetBytes`, each holding what `packets` gives.
std::vector<uint8_t> AsfFile(uint32_t packetBytes, const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> f;
    auto put = [&f](uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) f.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
    };
    auto add = [&f](std::initializer_list<uint8_t> bytes) { f.insert(f.end(), bytes); };
    const uint64_t headerBytes = 30 + 104 + 78 + 18, dataBytes = 50 + uint64_t{packetBytes} * packets.size();
    add({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
    put(headerBytes, 8), put(2, 4), put(0x0201, 2);
    add({0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65});
    put(104, 8), put(0, 8), put(0, 8), put(headerBytes + dataBytes, 8), put(0, 16);
    put((1000 + 3000) * 10000ull, 8), put(0, 8), put(3000, 8), put(2, 4);  // play time, preroll, seekable
    put(packetBytes, 4), put(packetBytes, 4), put(0, 4);
    add({0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65});
    put(24 + 54 + 18, 8);
    add({0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B});
    put(0, 16), put(0, 8), put(18, 4), put(0, 4), put(1, 2), put(0, 4);
    put(0x161, 2), put(1, 2), put(22050, 4), put(2000, 4), put(64, 2), put(16, 2), put(0, 2);
    add({0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
    put(dataBytes, 8), put(0, 16), put(packets.size(), 8), put(0x0101, 2);
    for (const auto& packet : packets) {
        f.insert(f.end(), packet.begin(), packet.end());
        f.resize(f.size() + packetBytes - packet.size());
    }
    return f;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr uint32_t kTestPacketBytes = 96;

// A packet of kTestPacketBytes holding one payload of stream `stream`: bytes [offset, offset + n) of
// `object` (said to be of `claimed` bytes when that is given), behind error correction data when asked, then
// as much padding as the packet has left, its length given as a byte. Property 0x5D: stream, object number
// and replicated length as bytes, the offset as a dword.
std::vector<uint8_t> SinglePayload(uint8_t stream, const std::vector<uint8_t>& object, uint32_t offset,
                                   size_t n, bool ecc, size_t claimed = 0) {
    std::vector<uint8_t> p;
    if (ecc) p = {0x82, 0x00, 0x00};
    const auto padding = static_cast<uint8_t>(kTestPacketBytes - (p.size() + 9 + 15 + n));
    p.insert(p.end(), {0x08, 0x5D, padding, 0, 0, 0, 0, 0, 0});
    p.insert(p.end(), {stream, 0, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8), 0, 0, 8,
                       static_cast<uint8_t>(claimed ? claimed : object.size()), 0, 0, 0, 0, 0, 0, 0});
    p.insert(p.end(), object.begin() + offset, object.begin() + offset + static_cast<ptrdiff_t>(n));
    return p;
}

// The media objects reassembled from payloads laid out in each way a packet may hold them: one payload
// and explicit padding, several with their lengths, small objects grouped behind their length bytes, and
// fragments spread over packets, with and without error correction data; another stream's payloads, an
// object whose first fragment came after a later one, one whose fragments overlap and one larger than it
// says are left out; a payload may run into the padding of a packet shorter than the fixed size.
TEST(SoundContainers, MediaObjectsAreReassembledFromEveryPayloadLayout) {
    const std::vector<uint8_t> a(40, 0xA1), b(25, 0xB2), c(7, 0xC3), d(9, 0xD4), e(9, 0xE5), f(9, 0xF6),
        g(20, 0xA7), h(12, 0xB8);
    const auto sizeOf = [](const std::vector<uint8_t>& v) { return static_cast<uint8_t>(v.size()); };
    // Several payloads (flags 0x81: error correction absent, multiple payloads with word lengths): a whole
    // object, then a group of two small ones (replicated length 1, the offset field a presentation time).
    const std::vector<uint8_t> several = Joined({
        {0x01, 0x5D, 0, 0, 0, 0, 0, 0, 0x82},
        {1, 1, 0, 0, 0, 0, 8, sizeOf(b), 0, 0, 0, 0, 0, 0, 0, sizeOf(b), 0},
        b,
        {1, 2, 0x10, 0, 0, 0, 1, 5, static_cast<uint8_t>(c.size() + d.size() + 2), 0, sizeOf(c)},
        c,
        {sizeOf(d)},
        d,
    });
    // A packet that says it is 40 bytes (flags 0x21: its length as a byte) is padded to the fixed size;
    // its one payload's stated length runs 7 bytes into that padding.
    const std::vector<uint8_t> shortened = Joined({
        {0x21, 0x5D, 40, 0, 0, 0, 0, 0, 0, 0x81},
        {1, 3, 0, 0, 0, 0, 8, sizeOf(g), 0, 0, 0, 0, 0, 0, 0, sizeOf(g), 0},
        g,
    });
    const std::vector<std::vector<uint8_t>> packets = {SinglePayload(1, a, 0, 30, true),
                                                       SinglePayload(1, a, 30, 10, false),
                                                       SinglePayload(2, b, 0, 25, true),
                                                       SinglePayload(1, e, 4, 5, false),
                                                       SinglePayload(1, e, 0, 4, false),
                                                       SinglePayload(1, f, 0, 5, false),
                                                       SinglePayload(1, f, 4, 4, false),
                                                       SinglePayload(1, h, 0, 12, false, 9),
                                                       several,
                                                       shortened};
    MemoryBytes bytes(AsfFile(kTestPacketBytes, packets));
    auto container = OpenSoundContainer(bytes);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Format().duration, 1000) << "the play time less the preroll, in ms";
    std::vector<std::vector<uint8_t>> objects;
    for (std::vector<uint8_t> object; container->NextPacket(object);) objects.push_back(object);
    EXPECT_EQ(objects, (std::vector<std::vector<uint8_t>>{a, b, c, d, g}));
}

// Whatever a broken or hostile file holds, reading it ends, and no packet is larger than its container
// allows; cut and flipped copies of both fixtures are read to their end.
TEST(SoundContainers, BrokenFilesAreReadToAnEndWithinTheirLimits) {
    for (const char* name : {"tone.wma", "tone.wav"}) {
        const std::vector<uint8_t> whole = FileContent(SoundFixture(name));
        size_t opened = 0;
        for (size_t variant = 0; variant < 600; ++variant) {
            std::vector<uint8_t> bytes = whole;
            if (variant < 300) {
                bytes.resize(whole.size() * variant / 300);
            } else {
                uint32_t seed = static_cast<uint32_t>(variant) * 2654435761u;
                for (int flip = 0; flip < 8; ++flip) {
                    seed = seed * 1103515245u + 12345u;
                    const size_t at = (seed >> 8) % std::min<size_t>(bytes.size(), 4096);
                    bytes[at] = static_cast<uint8_t>(seed >> 3);
                }
            }
            MemoryBytes memory(bytes);
            auto container = OpenSoundContainer(memory);
            if (!container) continue;
            ++opened;
            std::vector<uint8_t> packet;
            size_t total = 0;
            while (container->NextPacket(packet)) {
                ASSERT_LE(packet.size(), size_t{1} << 24) << name << " variant " << variant;
                total += packet.size();
                ASSERT_LE(total, whole.size() * 4) << name << " variant " << variant;
            }
        }
        EXPECT_GT(opened, 100u) << name << ": most cut copies are still read";
    }
}

}  // namespace
}  // namespace pellavan

#include "media/sound/ffmpeg/ffmpeg_decoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/sound/device/sound_devices.h"
#include "platform/program_module.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(PELLAVAN_FIXTURES) + "/sounds/" + name;
}

// The fixtures hold a 440 Hz sine at half scale, 22.05 kHz mono. The .wma keeps whole 1024-sample
// blocks of its 1.49 s source: 32768 samples.
TEST(FfmpegDecoder, DecodesTo44kWithTheFilesDurationPitchAndChannels) {
    struct Case {
        const char* file;
        double seconds;
    };
    auto decoder = CreateFfmpegDecoder();
    for (const Case& c : {Case{"tone.wav", 1.0}, Case{"tone.wma", 32768.0 / 22050}}) {
        std::string error;
        const auto pcm = decoder->Decode(Fixture(c.file), error);
        ASSERT_TRUE(pcm) << c.file << ": " << error;
        ASSERT_TRUE(pcm->Complete());
        EXPECT_EQ(pcm->Channels(), 1) << c.file << ": mono is kept once, not copied to two sides";
        const int16_t* samples = pcm->Read().samples;
        EXPECT_NEAR(pcm->Duration(), c.seconds, 0.003) << c.file;

        // Half-cycles counted with a dead band, so coding noise around zero adds none, and timed from the
        // first to the last, so the codec's silent lead-in does not count.
        int peak = 0, sign = 0, halfCycles = 0;
        size_t first = 0, last = 0;
        for (size_t f = 0; f < pcm->Frames(); ++f) {
            const int left = samples[f];
            peak = std::max(peak, std::abs(left));
            const int now = left > 2000 ? 1 : left < -2000 ? -1 : sign;
            if (sign != 0 && now != sign) {
                if (halfCycles++ == 0) first = f;
                last = f;
            }
            sign = now;
        }
        const double hz = (halfCycles - 1) / 2.0 / (static_cast<double>(last - first) / PcmBuffer::kRate);
        EXPECT_NEAR(peak, 16384, 1000) << c.file << ": mono keeps its full level";
        EXPECT_NEAR(hz, 440, 2) << c.file << ": the pitch survives resampling";
    }
}

// Without a usable module each decode fails with a message naming the module, and the next one tries no
// further.
TEST(FfmpegDecoder, WithoutItsModuleEachDecodeFailsNamingIt) {
    struct Case {
        const char* moduleContent;  // null: no module file at all
        const char* why;
    };
    for (const Case& c :
         {Case{nullptr, "is missing: it is not in "}, Case{"not a library", "cannot be opened"}}) {
        testing::TempFolder modules;
        if (c.moduleContent) modules.Write("pellavan-sound-decoder.so", c.moduleContent);
        SetProgramModuleFolder(modules.Path());
        auto decoder = CreateFfmpegDecoder();
        std::string error, again;
        EXPECT_FALSE(decoder->Decode(Fixture("tone.wav"), error));
        EXPECT_FALSE(decoder->DecodeStart(Fixture("tone.wav"), 100, again));
        SetProgramModuleFolder(PELLAVAN_GAME_DIR);
        EXPECT_NE(error.find("the module pellavan-sound-decoder.so " + std::string(c.why)), std::string::npos)
            << error;
        EXPECT_EQ(again, error);
    }
}

TEST(FfmpegDecoder, FailuresCarryFfmpegsOwnText) {
    struct Case {
        std::string path;
        const char* error;
    };
    auto decoder = CreateFfmpegDecoder();
    for (const Case& c : {Case{Fixture("notaudio.wma"), "Invalid data found when processing input"},
                          Case{Fixture("empty.wav"), "Invalid data found when processing input"},
                          Case{Fixture("subtitles.wma"), "Invalid data found when processing input"},
                          Case{Fixture("video.wma"), "Stream not found"},  // opens, but holds no audio
                          Case{Fixture("missing.wma"), "No such file or directory"}}) {
        std::string error;
        EXPECT_FALSE(decoder->Decode(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

// A playlist under a sound's name would have FFmpeg open the local files it lists; it fails as a broken
// sound does, and so does a named pipe, which nothing may wait on.
TEST(FfmpegDecoder, OpensNothingButTheSoundFileItself) {
    testing::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.Path() + "/pipe.wav").c_str(), 0600), 0);
    auto decoder = CreateFfmpegDecoder();
    for (const std::string& path :
         {Fixture("playlist.wav"), Fixture("concat.wav"), folder.Path() + "/pipe.wav"}) {
        std::string error;
        EXPECT_FALSE(decoder->Decode(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// Cut-off files are what a half-copied game folder holds: each gives sound or an error, never a crash.
TEST(FfmpegDecoder, TruncatedFilesDecodeWhatIsThereOrFail) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "pellavan-truncated-sounds";
    std::filesystem::create_directories(folder);
    auto decoder = CreateFfmpegDecoder();
    for (const char* name : {"tone.wav", "tone.wma"}) {
        std::ifstream in(Fixture(name), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t size :
             {size_t{4}, size_t{30}, size_t{46}, size_t{700}, whole.size() / 2, whole.size() - 1}) {
            const std::string path = (folder / ("cut" + std::to_string(size) + "_" + name)).string();
            std::ofstream(path, std::ios::binary) << whole.substr(0, size);
            std::string error;
            const auto pcm = decoder->Decode(path, error);
            EXPECT_TRUE(pcm || !error.empty()) << name << " cut at " << size;
            if (pcm) {
                EXPECT_LE(pcm->Duration(), 1.5) << name << " cut at " << size;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

// The demo's music (about three minutes) starts with its first seconds; the rest, decoded as it is asked
// for, is exactly what a whole decode gives. A cut copy ends where its data does.
TEST(FfmpegDecoder, ALongFileStartsAtOnceAndDecodesOnToTheWholeSound) {
    const std::string music = std::string(PELLAVAN_GAME_DIR) + "/Info/doodle.wma";
    const auto decoder = CreateFfmpegDecoder();
    std::string error;
    const auto whole = decoder->Decode(music, error);
    ASSERT_TRUE(whole) << error;
    ASSERT_GT(whole->Duration(), 2.0 * FfmpegDecoder::kLongSoundSeconds);

    const auto start = decoder->DecodeStart(music, 3 * PcmBuffer::kRate, error);
    ASSERT_TRUE(start) << error;
    EXPECT_FALSE(start->Complete());
    EXPECT_GE(start->Frames(), 3u * PcmBuffer::kRate);
    EXPECT_LT(start->Frames(), 4u * PcmBuffer::kRate);
    start->DecodeAll();
    ASSERT_TRUE(start->Complete());
    ASSERT_EQ(start->Frames(), whole->Frames());
    ASSERT_EQ(start->Channels(), whole->Channels());
    EXPECT_TRUE(std::equal(start->Read().samples, start->Read().samples + start->Bytes() / sizeof(int16_t),
                           whole->Read().samples));
    EXPECT_EQ(start->Error(), "");

    const auto shortClip = decoder->DecodeStart(Fixture("tone.wma"), 100, error);
    ASSERT_TRUE(shortClip);
    EXPECT_TRUE(shortClip->Complete()) << "a short clip is decoded whole";

    const std::filesystem::path cut = std::filesystem::path(::testing::TempDir()) / "pellavan-cut-music.wma";
    {
        std::ifstream in(music, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const auto half = decoder->DecodeStart(cut.string(), 3 * PcmBuffer::kRate, error);
    ASSERT_TRUE(half) << error;
    half->DecodeAll();
    EXPECT_TRUE(half->Complete());
    EXPECT_NEAR(half->Duration(), whole->Duration() / 2, 5.0);
    std::filesystem::remove(cut);
}

}  // namespace
}  // namespace pellavan

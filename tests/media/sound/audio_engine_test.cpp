#include "media/sound/audio_engine.h"

#include <gtest/gtest.h>

#include <map>

#include "media/sound/virtual_audio_output.h"

namespace pellavan {
namespace {

// Decodes the paths it has been given a sound for and counts what it was asked.
class ScriptedDecoder final : public SoundDecoder {
  public:
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override {
        ++calls[diskPath];
        if (!present.count(diskPath)) {
            error = "No such file or directory";
            return nullptr;
        }
        return std::make_shared<PcmBuffer>(std::vector<int16_t>(present[diskPath] * 2, 1));
    }
    std::map<std::string, size_t> present;
    std::map<std::string, int> calls;
};

class AudioEngineTest : public ::testing::Test {
  protected:
    ScriptedDecoder decoder;
    Mixer mixer;
    VirtualClock clock;
    VirtualAudioOutput output{clock, mixer};
    AudioEngine engine{decoder, mixer, output};
};

TEST_F(AudioEngineTest, DecodesEachPathOnceAndSharesTheBuffer) {
    decoder.present = {{"/g/a.wma", 10}, {"/g/b.wma", 20}};
    std::string error;
    const auto a = engine.Load("/g/a.wma", error);
    ASSERT_TRUE(a);
    EXPECT_EQ(engine.Load("/g/a.wma", error), a);
    const auto b = engine.Load("/g/b.wma", error);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Frames(), 20u);
    EXPECT_EQ(decoder.calls["/g/a.wma"], 1);
    EXPECT_EQ(decoder.calls["/g/b.wma"], 1);
    EXPECT_TRUE(error.empty());
}

TEST_F(AudioEngineTest, AFileChangedUnderItsNameIsDecodedAgainOnceForgotten) {
    decoder.present = {{"/g/a.wma", 10}};
    std::string error;
    const auto before = engine.Load("/g/a.wma", error);
    decoder.present["/g/a.wma"] = 30;  // an author saves a new sound
    engine.ForgetDecoded();
    const auto after = engine.Load("/g/a.wma", error);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Frames(), 30u);
    EXPECT_EQ(before->Frames(), 10u);  // a voice that plays the old one keeps it
}

TEST_F(AudioEngineTest, FailuresAreReportedEveryTimeAndNotRemembered) {
    std::string error;
    EXPECT_FALSE(engine.Load("/g/late.wma", error));
    EXPECT_EQ(error, "No such file or directory");
    error.clear();
    EXPECT_FALSE(engine.Load("/g/late.wma", error));
    EXPECT_FALSE(error.empty());

    decoder.present["/g/late.wma"] = 5;  // the file is put in place
    const auto late = engine.Load("/g/late.wma", error);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Frames(), 5u);
    EXPECT_EQ(decoder.calls["/g/late.wma"], 3);
}

TEST_F(AudioEngineTest, SoundsNothingPlaysGoLeastRecentlyUsedFirstOnceOverTheBudget) {
    // Each sound of 100 frames holds 400 bytes; one that nothing plays fits in the budget.
    AudioEngine small{decoder, mixer, output, 500};
    decoder.present = {{"/g/a.wma", 100}, {"/g/b.wma", 100}, {"/g/c.wma", 100}, {"/g/long.wma", 1000}};
    std::string error;
    const auto playing = small.Load("/g/long.wma", error);  // held by a voice: kept though over budget
    small.Load("/g/a.wma", error);
    small.Load("/g/b.wma", error);
    small.Load("/g/a.wma", error);
    small.Load("/g/c.wma", error);  // b goes: the least recently used
    small.Load("/g/a.wma", error);
    small.Load("/g/b.wma", error);  // decoded again; c goes in its place
    EXPECT_EQ(small.Load("/g/long.wma", error), playing);
    EXPECT_EQ(decoder.calls, (std::map<std::string, int>{
                                 {"/g/a.wma", 1}, {"/g/b.wma", 2}, {"/g/c.wma", 1}, {"/g/long.wma", 1}}));
}

}  // namespace
}  // namespace pellavan

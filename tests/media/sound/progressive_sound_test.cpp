/*
 * Tests a PcmBuffer that starts with part of a sound and holds a PcmSource that decodes the rest
 * in pieces. Mixer reads it and DecodeAhead feeds it from another thread. The cases check that
 * mixing matches a whole buffer whatever the piece size and length guess. A mixer told not to
 * decode while mixing must wait at the decoded edge. A source fault ends the sound where its data
 * ends and keeps the error. DecodeAhead keeps a bounded lead beyond what Want asks for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "media/sound/decode_ahead.h"
#include "media/sound/mixer.h"
#include "media/sound/pcm_buffer.h"

namespace pellavan {
namespace {

// Every frame different, so a skipped, repeated or misplaced frame shows.
std::vector<int16_t> RampSamples(size_t frames) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(static_cast<int>(i) * 7 % 30000);
        samples.insert(samples.end(), {v, static_cast<int16_t>(-v)});
    }
    return samples;
}

// Hands out a ramp in pieces, as a decoder does; may end early on a fault.
class PiecesSource final : public PcmSource {
  public:
    // from is the first frame not yet handed out. A faultAt of SIZE_MAX means the source never
    // faults.
    PiecesSource(std::vector<int16_t> samples, size_t from, size_t pieceFrames, size_t faultAt = SIZE_MAX)
        : samples_(std::move(samples)), next_(from), pieceFrames_(pieceFrames), faultAt_(faultAt) {}

    // Each call appends up to pieceFrames frames from next_. It returns true while frames remain
    // and false on the call that reaches the end. A faultAt cuts the total to faultAt frames and
    // sets the error on that last call, so starting at 100 with pieces of 500 and a fault at 2600,
    // the fifth call hands out 2100..2600 and fails.
    bool DecodeMore(std::vector<int16_t>& out, std::string& error) override {
        const size_t total = std::min(samples_.size() / 2, faultAt_);
        const size_t end = std::min(total, next_ + pieceFrames_);
        out.insert(out.end(), samples_.begin() + 2 * next_, samples_.begin() + 2 * end);
        next_ = end;
        if (next_ < total) return true;
        if (faultAt_ != SIZE_MAX) error = "Invalid data found when processing input";
        return false;
    }

  private:
    std::vector<int16_t> samples_;
    size_t next_, pieceFrames_, faultAt_;
};

// A sound of `frames` frames of which `first` are decoded; the header's guess of its length is `guess`.
std::shared_ptr<const PcmBuffer> Progressive(size_t frames, size_t first, size_t pieceFrames, size_t guess) {
    // The buffer is built holding the first `first` frames, and the source continues from frame
    // `first`, so together they cover every frame exactly once.
    std::vector<int16_t> all = RampSamples(frames);
    std::vector<int16_t> start(all.begin(), all.begin() + 2 * first);
    return std::make_shared<PcmBuffer>(
        std::move(start), std::make_unique<PiecesSource>(std::move(all), first, pieceFrames), guess);
}

struct Played {
    std::vector<int16_t> out;
    double position = 0;
    bool reachedEnd = false;
};

// Plays the sound from `from` at `rate` for `frames` frames in chunks of 1000, then once more from the start.
Played Play(std::shared_ptr<const PcmBuffer> sound, double rate, double from, size_t frames) {
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.CreateVoice();
    mixer.SetBuffer(voice, std::move(sound));
    mixer.SetRate(voice, rate);
    mixer.SetPosition(voice, from);
    mixer.Run(voice);
    Played played;
    // 1000 stereo frames, matching the chunk size mixed on each call.
    std::vector<int16_t> chunk(2000);
    for (size_t done = 0; done < frames; done += 1000) {
        mixer.Mix(chunk.data(), 1000);
        played.out.insert(played.out.end(), chunk.begin(), chunk.end());
    }
    played.position = mixer.Position(voice);
    played.reachedEnd = mixer.ReachedEnd(voice);
    // One more chunk from the start checks that the frames already played are still intact once
    // decoding has moved on.
    mixer.SetPosition(voice, 0);
    mixer.Run(voice);
    mixer.Mix(chunk.data(), 1000);
    played.out.insert(played.out.end(), chunk.begin(), chunk.end());
    return played;
}

TEST(ProgressiveSound, MixesExactlyAsTheWholeSoundWhateverThePiecesAndTheGuess) {
    struct Case {
        double rate, from;
        size_t first, piece, guess;
    };
    constexpr size_t kFrames = 20000;
    // The cases mix rates and start points with nothing decoded up front, pieces as small as 7
    // frames, and a guess of 0 or three times the real length.
    for (const Case& c : {Case{1.0, 0, 3000, 4096, kFrames}, Case{0.75, 0, 100, 333, kFrames},
                          Case{1.5, 0, 1, 1000, 10},  // the guess is far short: the storage moves
                          Case{1.0, 0.3, 0, 777, 0}, Case{1.25, 0.2, 50, 7, kFrames * 3}}) {
        // 30000 output frames cover the 20000-frame sound even at rate 0.75, which needs about
        // 26667.
        const Played whole = Play(std::make_shared<PcmBuffer>(RampSamples(kFrames)), c.rate, c.from, 30000);
        const Played progressive =
            Play(Progressive(kFrames, c.first, c.piece, c.guess), c.rate, c.from, 30000);
        const std::string name = "rate " + std::to_string(c.rate) + " from " + std::to_string(c.from);
        EXPECT_TRUE(progressive.out == whole.out) << name;
        EXPECT_DOUBLE_EQ(progressive.position, whole.position) << name;
        EXPECT_TRUE(whole.reachedEnd) << name;
        EXPECT_TRUE(progressive.reachedEnd) << name;
    }
}

TEST(ProgressiveSound, AMixerThatMayNotWaitHoldsTheVoiceAtTheDecodedEdgeUntilMoreIsThere) {
    const auto sound = Progressive(5000, 1500, 1000, 5000);
    Mixer mixer;
    // With decoding during Mix turned off, only frames already decoded can play.
    mixer.DecodeWhileMixing(false);
    const Mixer::VoiceId voice = mixer.CreateVoice();
    mixer.SetBuffer(voice, sound);
    mixer.Run(voice);
    std::vector<int16_t> out(2 * 1000);
    mixer.Mix(out.data(), 1000);
    mixer.Mix(out.data(), 1000);
    // 1500 frames were decoded, so after 2000 output frames the voice waits at exactly frame 1500,
    // still running and not at its end.
    EXPECT_DOUBLE_EQ(mixer.Position(voice) * PcmBuffer::kRate, 1500);
    EXPECT_EQ(out[2 * 499], RampSamples(1500)[2 * 1499]) << "the decoded part plays";
    EXPECT_EQ(out[2 * 500], 0) << "then silence, not a jump";
    EXPECT_TRUE(mixer.Running(voice));
    EXPECT_FALSE(mixer.ReachedEnd(voice));
    EXPECT_GE(sound->Wanted(), 2000u) << "the decoder ahead is told how far the voice wants to go";

    sound->DecodeAll();
    mixer.Mix(out.data(), 1000);
    // DecodeAll fills in the rest, and the next Mix resumes at frame 1500.
    EXPECT_EQ(out[0], RampSamples(1501)[2 * 1500]) << "it plays on from where it waited";
    // 1500 + 4000 output frames pass the 5000-frame end.
    for (int i = 0; i < 3; ++i) mixer.Mix(out.data(), 1000);
    EXPECT_TRUE(mixer.ReachedEnd(voice));
}

TEST(ProgressiveSound, AFaultAfterTheStartEndsTheSoundThereAndIsKept) {
    std::vector<int16_t> all = RampSamples(4000);
    const auto sound = std::make_shared<PcmBuffer>(std::vector<int16_t>(all.begin(), all.begin() + 200),
                                                   std::make_unique<PiecesSource>(all, 100, 500, 2600), 4000);
    EXPECT_EQ(sound->Error(), "");
    const Played played = Play(sound, 1.0, 0, 3000);
    EXPECT_TRUE(played.reachedEnd);
    // Playback ends where the data stopped, not at the 4000 frames the guess promised, and Frames
    // shrinks to match.
    EXPECT_DOUBLE_EQ(played.position * PcmBuffer::kRate, 2600);
    EXPECT_EQ(sound->Frames(), 2600u);
    EXPECT_EQ(sound->Error(), "Invalid data found when processing input");
}

TEST(ProgressiveSound, DecodingAheadKeepsItsLeadBeyondWhatIsWantedAndNoMore) {
    const auto sound = Progressive(100000, 1000, 500, 100000);
    // Decoding keeps a lead of 4000 frames beyond what the sound reports as wanted.
    DecodeAhead ahead(4000);
    ahead.Follow(sound);
    // Polls for up to about 5 s and returns how many frames are decoded by then.
    auto waitFor = [&](size_t frames) {
        for (int i = 0; i < 500 && sound->Frames() < frames; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return sound->Frames();
    };
    EXPECT_GE(waitFor(4000), 4000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // With 500-frame pieces the decoder may pass the 4000-frame lead by a piece, but must stay
    // below 5000 while nothing more is wanted.
    EXPECT_LT(sound->Frames(), 5000u) << "not the whole sound at once";
    // Wanting 60000 moves the target to 60000 plus the 4000 lead.
    sound->Want(60000);
    EXPECT_GE(waitFor(64000), 64000u);
    sound->Want(100000);
    EXPECT_EQ(waitFor(100000), 100000u);
    // Reaching the last frame and being marked complete can be seen at different moments, so
    // Complete is waited for separately.
    for (int i = 0; i < 100 && !sound->Complete(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(sound->Complete());
}

}  // namespace
}  // namespace pellavan

#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pellavan {

// What is left to decode of a sound: each call appends the next decoded piece (44.1 kHz S16, interleaved
// when stereo) to `out`. Returns false once the sound is over, with `error` set when it ended on a fault.
class PcmSource {
  public:
    virtual ~PcmSource() = default;
    virtual bool DecodeMore(std::vector<int16_t>& out, std::string& error) = 0;
};

// A decoded sound: 44.1 kHz, signed 16-bit, stereo interleaved or mono (played alike on both sides, kept
// once rather than twice). Its content never changes, so voices and the decode cache share it freely; a
// long sound may still be decoding, and what is decoded only grows. The audio thread reads through Read()
// and never waits; other threads may decode more at any time.
class PcmBuffer {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;  // what the mixer puts out, and a sound unless it says otherwise

    // A whole sound of `channels` (1 or 2) channels.
    PcmBuffer() : PcmBuffer(std::vector<int16_t>{}) {}
    explicit PcmBuffer(std::vector<int16_t> samples, int channels = kChannels);
    // A sound of which `start` is decoded and `rest` gives the remainder, in pieces of `channels`
    // channels; `expectedFrames` (a guess from the file's header, 0 when it has none) sizes the storage so
    // it rarely moves.
    PcmBuffer(std::vector<int16_t> start, std::unique_ptr<PcmSource> rest, size_t expectedFrames,
              int channels = kChannels);
    ~PcmBuffer();
    PcmBuffer(const PcmBuffer&) = delete;
    PcmBuffer& operator=(const PcmBuffer&) = delete;

    // What is decoded now. `samples` stays valid for `frames` frames as long as the buffer lives.
    struct View {
        const int16_t* samples;
        size_t frames;
        bool complete;  // the whole sound: `frames` is its length
        int channels;   // samples a frame: frame f's left is samples[f * channels], its right the last
    };
    View Read() const;

    int Channels() const { return channels_; }
    // What the decoded samples take.
    size_t Bytes() const { return Frames() * static_cast<size_t>(channels_) * sizeof(int16_t); }

    size_t Frames() const { return Read().frames; }
    bool Complete() const { return Read().complete; }
    // Of what is decoded so far: the whole sound's once Complete.
    double Duration() const { return static_cast<double>(Frames()) / kRate; }

    // Decodes until `frames` frames are there or the sound is over. Never on the audio thread.
    void DecodeUpTo(size_t frames) const;
    void DecodeAll() const { DecodeUpTo(SIZE_MAX); }
    // Why decoding stopped before the file's end; empty when it did not.
    std::string Error() const;

    // How far a player has asked to read, for a decoder that keeps ahead of it; safe on the audio thread.
    void Want(size_t frames) const;
    size_t Wanted() const { return wanted_.load(std::memory_order_relaxed); }

  private:
    // Appends to the storage; it moves to a larger block when full, the old one kept for readers still
    // holding it. Called with the decode lock held.
    void Append(const std::vector<int16_t>& samples) const;

    int channels_;
    std::vector<int16_t> whole_;  // a sound made whole keeps its samples here

    mutable std::mutex decoding_;
    mutable std::unique_ptr<PcmSource> rest_;
    mutable std::vector<int16_t> piece_;
    mutable std::string error_;
    mutable std::vector<std::unique_ptr<int16_t[]>> storage_;  // the last one is current
    mutable size_t capacityFrames_ = 0;

    mutable std::atomic<const int16_t*> samples_{nullptr};
    mutable std::atomic<size_t> frames_{0};
    mutable std::atomic<bool> complete_{false};
    mutable std::atomic<size_t> wanted_{0};
};

}  // namespace pellavan

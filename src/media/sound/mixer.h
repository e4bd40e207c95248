#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/sound/pcm_buffer.h"
#include "media/sound/peak_limiter.h"

namespace pellavan {

// Mixes one voice per media player into 44.1 kHz stereo S16; a sum too loud for 16 bits is limited, not
// clipped. Control calls come from the UI thread under the output's lock; Mix runs on the audio thread (or
// the virtual device) and never allocates.
class Mixer {
  public:
    using VoiceId = int;
    static constexpr int32_t kSilent = -10000;  // hundredths of a decibel
    static constexpr size_t kMaxChunkFrames = 4096;

    Mixer();

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);

    // A new buffer stops the voice and rewinds it.
    void SetBuffer(VoiceId voice, std::shared_ptr<const PcmBuffer> buffer);
    bool HasBuffer(VoiceId voice) const;
    void Run(VoiceId voice);    // plays on from the current position
    void Pause(VoiceId voice);  // keeps the position
    void Stop(VoiceId voice);   // keeps the position; callers rewind with SetPosition
    bool Running(VoiceId voice) const;
    // The voice has played to the end of its buffer since it was last started or moved.
    bool ReachedEnd(VoiceId voice) const;

    void SetVolume(VoiceId voice, int32_t hundredthsOfDb);  // -10000..0
    int32_t Volume(VoiceId voice) const;
    void SetBalance(VoiceId voice, int32_t hundredthsOfDb);  // -10000 (left)..10000 (right)
    int32_t Balance(VoiceId voice) const;
    void SetRate(VoiceId voice, double rate);  // > 0
    double Rate(VoiceId voice) const;
    void SetPosition(VoiceId voice, double seconds);  // clears ReachedEnd
    double Position(VoiceId voice) const;
    double Duration(VoiceId voice) const;

    // Where sounds still decoding get their next frames: decoded on the mixing thread when it may wait
    // for them (the virtual device, the UI thread), else by a decoder keeping ahead (a real device).
    void DecodeWhileMixing(bool on) { decodeWhileMixing_ = on; }

    // Adds `frames` frames of every running voice into `out` (interleaved stereo), which it overwrites.
    void Mix(int16_t* out, size_t frames);

  private:
    struct Voice {
        bool alive = false;
        std::shared_ptr<const PcmBuffer> buffer;
        double position = 0;  // in frames of the buffer
        bool running = false;
        bool reachedEnd = false;
        int32_t volume = 0;
        int32_t balance = 0;
        double rate = 1.0;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixChunk(int16_t* out, size_t frames);

    std::vector<Voice> voices_;
    std::vector<float> accumulator_;
    PeakLimiter limiter_{kMaxChunkFrames};
    bool decodeWhileMixing_ = true;
};

}  // namespace pellavan

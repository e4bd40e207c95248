#pragma once
#include <memory>

#include "media/sound/mixer.h"
#include "media/sound/pcm_buffer.h"

namespace pellavan {

class AudioEngine;

// The system beep in the game's own sound: a short soft tone that fades in and out, so it does not click.
class BeepSound {
  public:
    static constexpr int kFrequency = 880;
    static constexpr int kLengthMs = 150;
    static constexpr int kFadeMs = 10;
    static constexpr double kPeak = 0.25;  // of full scale: about -12 dB, far from clipping with other sounds

    explicit BeepSound(AudioEngine& engine);
    ~BeepSound();
    BeepSound(const BeepSound&) = delete;
    BeepSound& operator=(const BeepSound&) = delete;

    // Starts the tone, from its beginning again when it still sounds.
    void Play();

  private:
    AudioEngine& engine_;
    std::shared_ptr<const PcmBuffer> tone_;
    Mixer::VoiceId voice_ = -1;
};

// The beep's samples.
std::shared_ptr<const PcmBuffer> BeepTone();

}  // namespace pellavan

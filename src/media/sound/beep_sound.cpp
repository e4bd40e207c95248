/*
 * Builds the beep's samples once for each BeepSound and plays them on one mixer voice, made on the
 * first Play and reused afterwards; every mixer call is made under AudioLock.
 */
#include "media/sound/beep_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "media/sound/audio_engine.h"

namespace pellavan {

std::shared_ptr<const PcmBuffer> BeepTone() {
    const int frames = PcmBuffer::kRate * BeepSound::kLengthMs / 1000;
    // The fade is 10 ms of the 150 ms tone, so each edge takes a fifteenth of it.
    const int fade = PcmBuffer::kRate * BeepSound::kFadeMs / 1000;
    std::vector<int16_t> samples(static_cast<size_t>(frames) * PcmBuffer::kChannels);
    for (int i = 0; i < frames; ++i) {
        // A raised-cosine edge at each end, so the tone starts and stops at silence.
        const double edge = std::min(1.0, static_cast<double>(std::min(i, frames - 1 - i)) / fade);
        const double envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        const double wave = std::sin(2 * std::numbers::pi * BeepSound::kFrequency * i / PcmBuffer::kRate);
        // At the peak, 0.25 * 32767 is about 8192, well inside the int16 range.
        const auto sample = static_cast<int16_t>(std::lrint(BeepSound::kPeak * 32767 * envelope * wave));
        for (int channel = 0; channel < PcmBuffer::kChannels; ++channel)
            samples[static_cast<size_t>(i) * PcmBuffer::kChannels + channel] = sample;
    }
    return std::make_shared<PcmBuffer>(std::move(samples));
}

BeepSound::BeepSound(AudioEngine& engine) : engine_(engine), tone_(BeepTone()) {}

BeepSound::~BeepSound() {
    // A negative voice_ means Play never ran, so there is no voice to destroy.
    if (voice_ < 0) return;
    AudioLock lock(engine_.Output());
    engine_.GetMixer().DestroyVoice(voice_);
}

void BeepSound::Play() {
    AudioLock lock(engine_.Output());
    Mixer& mixer = engine_.GetMixer();
    // The voice is made only once, so repeated beeps use one voice rather than adding new ones.
    if (voice_ < 0) voice_ = mixer.CreateVoice();
    mixer.SetBuffer(voice_, tone_);
    mixer.Run(voice_);
}

}  // namespace pellavan

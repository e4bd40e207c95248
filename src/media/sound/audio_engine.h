#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "media/sound/audio_output.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_cache.h"
#include "media/sound/sound_decoder.h"

namespace pellavan {

// The sound service of a run: decoding with a cache shared by path, the mixer and where it plays.
class AudioEngine {
  public:
    // Decoded sounds that nothing plays are kept up to this many bytes (about 47 s of sound).
    static constexpr size_t kIdleSoundBytes = 8u << 20;

    AudioEngine(SoundDecoder& decoder, Mixer& mixer, AudioOutput& output,
                size_t idleSoundBytes = kIdleSoundBytes)
        : decoder_(decoder), mixer_(mixer), output_(output), cache_(idleSoundBytes) {}

    // The decoded sound of a file; a file decoded recently costs nothing. Failures are not cached, so a
    // file put in place later can still be played.
    std::shared_ptr<const PcmBuffer> Load(const std::string& diskPath, std::string& error);

    Mixer& GetMixer() { return mixer_; }
    AudioOutput& Output() { return output_; }

  private:
    SoundDecoder& decoder_;
    Mixer& mixer_;
    AudioOutput& output_;
    SoundCache cache_;
};

}  // namespace pellavan

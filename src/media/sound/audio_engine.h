#pragma once
#include <map>
#include <memory>
#include <string>

#include "media/sound/audio_output.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_decoder.h"

namespace pellavan {

// The sound service of a run: decoding with a cache shared by path, the mixer and where it plays.
class AudioEngine {
  public:
    AudioEngine(SoundDecoder& decoder, Mixer& mixer, AudioOutput& output)
        : decoder_(decoder), mixer_(mixer), output_(output) {}

    // The decoded sound of a file; a file decoded before costs nothing. Failures are not cached, so a
    // file put in place later can still be played.
    std::shared_ptr<const PcmBuffer> Load(const std::string& diskPath, std::string& error);

    Mixer& GetMixer() { return mixer_; }
    AudioOutput& Output() { return output_; }

  private:
    SoundDecoder& decoder_;
    Mixer& mixer_;
    AudioOutput& output_;
    std::map<std::string, std::shared_ptr<const PcmBuffer>> cache_;
};

}  // namespace pellavan

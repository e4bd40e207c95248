#pragma once
#include <memory>

#include "media/sound/audio_engine.h"
#include "media/sound/audio_output.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_decoder.h"
#include "platform/clock.h"

namespace pellavan {

// The sound of one run: real decoding always; a real device, or the virtual one that follows the clock.
class SoundService {
public:
    SoundService(const Clock& clock, bool realDevice);
    AudioEngine& Engine() { return *engine_; }

private:
    std::unique_ptr<SoundDecoder> decoder_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<AudioEngine> engine_;
};

}  // namespace pellavan

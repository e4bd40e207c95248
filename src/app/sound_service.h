#pragma once
#include <memory>
#include <string>

#include "media/sound/audio_engine.h"
#include "media/sound/audio_output.h"
#include "media/sound/beep_sound.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_decoder.h"
#include "platform/clock.h"

namespace pellavan {

// The sound of one run: real decoding always; a real device, or the virtual one that follows the clock.
class SoundService {
  public:
    SoundService(const Clock& clock, bool realDevice);
    AudioEngine& Engine() { return *engine_; }
    // Why a real device was asked for and could not be opened; empty otherwise.
    const std::string& NoDeviceReason() const { return noDevice_; }
    // Holds every sound where it is (the game's window lost its focus), or lets them go on.
    void SetPaused(bool paused) { output_->SetPaused(paused); }
    // The system beep, played through this sound.
    void Beep() { beep_->Play(); }

  private:
    std::unique_ptr<SoundDecoder> decoder_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<AudioEngine> engine_;
    std::unique_ptr<BeepSound> beep_;
    std::string noDevice_;
};

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <vector>

#include "media/sound/audio_output.h"
#include "platform/clock.h"

namespace pellavan {

// The audio device of headless runs: nothing is heard, but the mixer runs in step with the clock, so
// voices reach their ends at the right time.
class VirtualAudioOutput final : public AudioOutput {
  public:
    VirtualAudioOutput(const Clock& clock, Mixer& mixer);

    void Lock() override {}
    void Unlock() override {}
    void Sync() override;

  private:
    const Clock& clock_;
    Mixer& mixer_;
    int64_t mixedFrames_ = 0;
    int64_t startMs_;
    std::vector<int16_t> scratch_;
};

}  // namespace pellavan

/*
 * Drives the mixer from the clock with no device. Each Sync mixes, into scratch space, however
 * many frames the time since construction calls for, beyond those already mixed.
 */
#include "media/sound/virtual_audio_output.h"

#include <algorithm>

#include "media/sound/mixer.h"

namespace pellavan {

VirtualAudioOutput::VirtualAudioOutput(const Clock& clock, Mixer& mixer)
    : clock_(clock),
      mixer_(mixer),
      startMs_(clock.NowMs()),
      scratch_(Mixer::kMaxChunkFrames * PcmBuffer::kChannels) {}

void VirtualAudioOutput::Sync() {
    // Counted from the start rather than per call, so rounding never accumulates into drift.
    const int64_t elapsedMs = clock_.NowMs() - startMs_;
    if (elapsedMs <= 0) return;
    // For example, 1500 ms elapsed gives 1500 × 44100 / 1000 = 66150 frames.
    const int64_t target = elapsedMs * PcmBuffer::kRate / 1000;
    while (mixedFrames_ < target) {
        const auto frames =
            static_cast<size_t>(std::min<int64_t>(target - mixedFrames_, Mixer::kMaxChunkFrames));
        mixer_.Mix(scratch_.data(), frames);
        mixedFrames_ += static_cast<int64_t>(frames);
    }
}

}  // namespace pellavan

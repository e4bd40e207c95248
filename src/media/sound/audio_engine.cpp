#include "media/sound/audio_engine.h"

namespace pellavan {

AudioEngine::AudioEngine(SoundDecoder& decoder, Mixer& mixer, AudioOutput& output, size_t idleSoundBytes)
    : decoder_(decoder), mixer_(mixer), output_(output), cache_(idleSoundBytes) {
    // A device mixing on the UI thread can decode what it mixes there and then; one with a thread of its
    // own must never wait, so a decoder keeps ahead of it.
    const bool ownThread = output_.MixesOnItsOwnThread();
    if (ownThread) decodeAhead_ = std::make_unique<DecodeAhead>(kLeadFrames);
    AudioLock lock(output_);
    mixer_.DecodeWhileMixing(!ownThread);
}

AudioEngine::~AudioEngine() = default;

std::shared_ptr<const PcmBuffer> AudioEngine::Load(const std::string& diskPath, std::string& error) {
    if (auto found = cache_.Find(diskPath)) return found;
    std::shared_ptr<const PcmBuffer> buffer = decoder_.DecodeStart(diskPath, kFirstFrames, error);
    if (!buffer) return nullptr;
    cache_.Put(diskPath, buffer);
    if (decodeAhead_) decodeAhead_->Follow(buffer);
    return buffer;
}

}  // namespace pellavan

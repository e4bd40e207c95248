#include "media/sound/audio_engine.h"

namespace pellavan {

std::shared_ptr<const PcmBuffer> AudioEngine::Load(const std::string& diskPath, std::string& error) {
    if (auto found = cache_.Find(diskPath)) return found;
    std::shared_ptr<const PcmBuffer> buffer = decoder_.Decode(diskPath, error);
    if (buffer) cache_.Put(diskPath, buffer);
    return buffer;
}

}  // namespace pellavan

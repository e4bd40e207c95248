#include "media/sound/audio_engine.h"

namespace pellavan {

std::shared_ptr<const PcmBuffer> AudioEngine::Load(const std::string& diskPath, std::string& error) {
    if (auto found = cache_.find(diskPath); found != cache_.end()) return found->second;
    std::shared_ptr<const PcmBuffer> buffer = decoder_.Decode(diskPath, error);
    if (buffer) cache_.emplace(diskPath, buffer);
    return buffer;
}

}  // namespace pellavan

#pragma once
#include <memory>
#include <string>

#include "media/sound/sound_decoder.h"

namespace pellavan {

// Decodes a whole file with libavformat/libavcodec and converts it with libswresample to the mixer's
// format (44.1 kHz, stereo, S16 interleaved). Errors carry FFmpeg's own text for the failing call.
class FfmpegDecoder final : public SoundDecoder {
  public:
    FfmpegDecoder();
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
};

}  // namespace pellavan

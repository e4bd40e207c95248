#pragma once
#include <memory>
#include <string>

#include "media/sound/sound_decoder.h"

namespace pellavan {

// Decodes a file with libavformat/libavcodec and converts it with libswresample to the mixer's
// format (44.1 kHz, S16, mono kept mono). Errors carry FFmpeg's own text for the failing call.
class FfmpegDecoder final : public SoundDecoder {
  public:
    FfmpegDecoder();
    static constexpr size_t kLongSoundSeconds = pellavan::kLongSoundSeconds;

    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) override;
};

}  // namespace pellavan

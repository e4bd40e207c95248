#pragma once
#include <memory>
#include <string>

#include "media/sound/ffmpeg/feed_decoder.h"

namespace pellavan {

// Decodes a file with libavformat/libavcodec and converts it with libswresample to the mixer's
// format (44.1 kHz, S16, mono kept mono). Errors carry FFmpeg's own text for the failing call.
class FfmpegDecoder final : public FeedDecoder {
  public:
    static constexpr size_t kLongSoundSeconds = pellavan::kLongSoundSeconds;

  protected:
    std::unique_ptr<PacketFeed> OpenFeed(const std::string& diskPath, std::string& error) override;
};

}  // namespace pellavan

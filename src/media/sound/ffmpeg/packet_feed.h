#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
}

namespace pellavan {

// Where a decode's coded packets come from: FFmpeg's demuxers or the engine's own container readers.
class PacketFeed {
  public:
    virtual ~PacketFeed() = default;
    // The stream's coding, for the decoder.
    virtual const AVCodecParameters& Parameters() const = 0;
    // The stream's next packet into `packet` (which is unreferenced first): 0, AVERROR_EOF at the end, or
    // another FFmpeg error code.
    virtual int Next(AVPacket* packet) = 0;
    // The stream's length in seconds as the file's header gives it; 0 when it does not.
    virtual double Seconds() const = 0;
};

}  // namespace pellavan

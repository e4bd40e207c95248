#pragma once
#include <memory>
#include <string>

#include "media/sound/sound_decoder.h"

namespace pellavan {

class PacketFeed;

// A decoder that opens each file as a feed of coded packets and decodes and converts them alike, whoever
// reads the file's container.
class FeedDecoder : public SoundDecoder {
  public:
    FeedDecoder();
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) final;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) final;

  protected:
    // The file's packets, or null with why not in `error`.
    virtual std::unique_ptr<PacketFeed> OpenFeed(const std::string& diskPath, std::string& error) = 0;
};

}  // namespace pellavan

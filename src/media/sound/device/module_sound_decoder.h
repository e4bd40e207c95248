#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "media/sound/sound_decoder.h"
#include "platform/program_module.h"

namespace pellavan {

// The decoders of the sound modules, each opened when first needed, so that a run that plays no sound
// never loads FFmpeg, and one that plays only the game's usual files never loads its demuxers. A file goes
// to the codec module first; what it declines, or everything when it cannot be opened, goes to the decoder
// module. Without that module those decodes fail with a message naming it.
class ModuleSoundDecoder final : public SoundDecoder {
  public:
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) override;

  private:
    // One module's decoder, opened once, on any thread.
    class Opened {
      public:
        // The decoder, or null with `error` saying why.
        SoundDecoder* Get(const char* fileName, std::string& error);

      private:
        std::once_flag opening_;
        std::unique_ptr<ProgramModule> module_;
        std::unique_ptr<SoundDecoder> decoder_;
        std::string failure_;
    };

    template <typename Call>
    std::shared_ptr<const PcmBuffer> WithModules(std::string& error, const Call& call);

    Opened codecs_, demuxers_;
};

}  // namespace pellavan

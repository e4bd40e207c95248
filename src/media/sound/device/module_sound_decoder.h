#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "media/sound/sound_decoder.h"
#include "platform/program_module.h"

namespace pellavan {

// The decoder of the sound module, opened at the first sound decoded, so that a run that plays no sound
// never loads FFmpeg. Without the module every decode fails with a message naming it.
class ModuleSoundDecoder final : public SoundDecoder {
  public:
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) override;

  private:
    // The module's decoder, or null with `error` saying why; the module is opened once, on any thread.
    SoundDecoder* Loaded(std::string& error);

    std::once_flag opening_;
    std::unique_ptr<ProgramModule> module_;
    std::unique_ptr<SoundDecoder> decoder_;
    std::string failure_;
};

}  // namespace pellavan

#include "media/sound/device/module_sound_decoder.h"

#include "media/sound/device/sound_devices.h"
#include "media/sound/sound_decoder_module.h"

namespace pellavan {

SoundDecoder* ModuleSoundDecoder::Loaded(std::string& error) {
    std::call_once(opening_, [this] {
        module_ = std::make_unique<ProgramModule>(kSoundDecoderModule, failure_);
        if (!module_->IsOpen()) return;
        auto entry = reinterpret_cast<NewSoundDecoder>(module_->Entry(kNewSoundDecoderEntry, failure_));
        if (entry) decoder_.reset(entry());
    });
    if (!decoder_) error = failure_;
    return decoder_.get();
}

std::shared_ptr<const PcmBuffer> ModuleSoundDecoder::Decode(const std::string& diskPath, std::string& error) {
    SoundDecoder* decoder = Loaded(error);
    return decoder ? decoder->Decode(diskPath, error) : nullptr;
}

std::shared_ptr<const PcmBuffer> ModuleSoundDecoder::DecodeStart(const std::string& diskPath,
                                                                 size_t firstFrames, std::string& error) {
    SoundDecoder* decoder = Loaded(error);
    return decoder ? decoder->DecodeStart(diskPath, firstFrames, error) : nullptr;
}

std::unique_ptr<SoundDecoder> CreateFfmpegDecoder() {
    return std::make_unique<ModuleSoundDecoder>();
}

}  // namespace pellavan

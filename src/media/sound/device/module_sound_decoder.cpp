/*
 * Routes every decode to one of two decoders that live in separately loaded program modules, each
 * opened on first need and then kept: the codec module's decoder first, then the demuxer module's
 * decoder for files the first declines or when the codec module cannot be opened.
 */
#include "media/sound/device/module_sound_decoder.h"

#include "media/sound/device/sound_devices.h"
#include "media/sound/sound_decoder_module.h"

namespace pellavan {

SoundDecoder* ModuleSoundDecoder::Opened::Get(const char* fileName, std::string& error) {
    // call_once makes concurrent first callers wait for a single opening. The outcome, a decoder
    // or the failure text, then holds for the object's whole life, so a module that failed to open
    // is never tried again.
    std::call_once(opening_, [this, fileName] {
        module_ = std::make_unique<ProgramModule>(fileName, failure_);
        if (!module_->IsOpen()) return;
        auto entry = reinterpret_cast<NewSoundDecoder>(module_->Entry(kNewSoundDecoderEntry, failure_));
        if (entry) decoder_.reset(entry());
    });
    if (!decoder_) error = failure_;
    return decoder_.get();
}

template <typename Call>
std::shared_ptr<const PcmBuffer> ModuleSoundDecoder::WithModules(std::string& error, const Call& call) {
    std::string unused;
    // The reason the codec module failed to open is dropped; only the demuxer module's error can
    // reach the caller.
    if (SoundDecoder* codecs = codecs_.Get(kSoundCodecModule, unused)) {
        std::string why;
        auto decoded = call(*codecs, why);
        // A genuine failure from the codec decoder is final, and only the declined marker passes
        // the file on. So a damaged file of a known container is not decoded a second time.
        if (decoded || why != kDeclinedSoundContainer) {
            error = why;
            return decoded;
        }
    }
    SoundDecoder* demuxers = demuxers_.Get(kSoundDecoderModule, error);
    return demuxers ? call(*demuxers, error) : nullptr;
}

std::shared_ptr<const PcmBuffer> ModuleSoundDecoder::Decode(const std::string& diskPath, std::string& error) {
    return WithModules(
        error, [&](SoundDecoder& decoder, std::string& why) { return decoder.Decode(diskPath, why); });
}

std::shared_ptr<const PcmBuffer> ModuleSoundDecoder::DecodeStart(const std::string& diskPath,
                                                                 size_t firstFrames, std::string& error) {
    return WithModules(error, [&](SoundDecoder& decoder, std::string& why) {
        return decoder.DecodeStart(diskPath, firstFrames, why);
    });
}

std::unique_ptr<SoundDecoder> CreateFfmpegDecoder() {
    return std::make_unique<ModuleSoundDecoder>();
}

}  // namespace pellavan

/*
 * Builds the packet feed for CodecDecoder from the engine's own container readers. OpenFeed opens
 * the file, lets OpenSoundContainer choose a reader, and wraps both in a ContainerFeed, whose Open
 * fills FFmpeg codec parameters from the stream's format. The shared feed decoding then pulls
 * packets through Next and learns the length through Seconds. A file no reader takes fails with
 * kDeclinedSoundContainer, so the other module can try it. The exported entry at the end creates
 * the decoder.
 */
#include "media/sound/ffmpeg/codecs/codec_decoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

#include <cstring>

#include "media/sound/containers/sound_container.h"
#include "media/sound/containers/wave_reader.h"
#include "media/sound/ffmpeg/sample_decoding.h"
#include "media/sound/sound_decoder_module.h"

namespace pellavan {
namespace {

// The decoder for a stream's format tag and sample width, as FFmpeg's WAV header reader maps them.
AVCodecID CodecOf(const SoundStreamFormat& format) {
    // Integer samples choose a PCM codec by width: 8-bit is unsigned, and the wider ones are
    // signed little-endian. Any other width, and any unlisted tag, gives AV_CODEC_ID_NONE, which
    // Open reports as a missing decoder.
    switch (format.formatTag) {
        case kWaveIntegerSamples:
            switch (format.bitsPerSample) {
                case 8:
                    return AV_CODEC_ID_PCM_U8;
                case 16:
                    return AV_CODEC_ID_PCM_S16LE;
                case 24:
                    return AV_CODEC_ID_PCM_S24LE;
                case 32:
                    return AV_CODEC_ID_PCM_S32LE;
                default:
                    return AV_CODEC_ID_NONE;
            }
        case kWaveFloatSamples:
            // Only a width of exactly 64 bits is read as 64-bit float; every other width is read
            // as 32-bit float.
            return format.bitsPerSample == 64 ? AV_CODEC_ID_PCM_F64LE : AV_CODEC_ID_PCM_F32LE;
        // These tags select the WMA decoders for ASF streams.
        case 0x160:
            return AV_CODEC_ID_WMAV1;
        case 0x161:
            return AV_CODEC_ID_WMAV2;
        case 0x162:
            return AV_CODEC_ID_WMAPRO;
        case 0x163:
            return AV_CODEC_ID_WMALOSSLESS;
        default:
            return AV_CODEC_ID_NONE;
    }
}

// Deleter through which parameters_ releases the codec parameters, including their extradata, via
// FFmpeg.
struct ParametersFreer {
    void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
};

// The packets of a container the engine reads itself.
class ContainerFeed final : public PacketFeed {
  public:
    ContainerFeed(std::unique_ptr<FileBytes> file, std::unique_ptr<SoundContainer> container)
        : file_(std::move(file)), container_(std::move(container)) {}

    // Returns 0 or an FFmpeg error code.
    int Open() {
        const SoundStreamFormat& format = container_->Format();
        // An early return below leaves the partly filled parameters owned by parameters_, so they
        // are freed together with the feed.
        parameters_.reset(avcodec_parameters_alloc());
        if (!parameters_) return AVERROR(ENOMEM);
        AVCodecParameters& p = *parameters_;
        p.codec_type = AVMEDIA_TYPE_AUDIO;
        p.codec_id = CodecOf(format);
        p.codec_tag = format.formatTag;
        p.sample_rate = static_cast<int>(format.sampleRate);
        // The speakers an extensible format names, unless they are not as many as its channels.
        if (format.channelMask == 0 || av_channel_layout_from_mask(&p.ch_layout, format.channelMask) < 0 ||
            p.ch_layout.nb_channels != format.channels) {
            av_channel_layout_uninit(&p.ch_layout);
            p.ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
            p.ch_layout.nb_channels = format.channels;
        }
        // bytesPerSecond is widened before the ×8, so a large rate cannot overflow 32 bits; for
        // example, 176400 bytes/s gives 1411200 bits/s.
        p.bit_rate = int64_t{format.bytesPerSecond} * 8;
        p.block_align = format.blockAlign;
        p.bits_per_coded_sample = format.bitsPerSample;
        if (!format.extra.empty()) {
            // The copy gets AV_INPUT_BUFFER_PADDING_SIZE zeroed bytes past its end, the padding
            // libavcodec expects after extradata.
            p.extradata =
                static_cast<uint8_t*>(av_mallocz(format.extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!p.extradata) return AVERROR(ENOMEM);
            std::memcpy(p.extradata, format.extra.data(), format.extra.size());
            p.extradata_size = static_cast<int>(format.extra.size());
        }
        // An unsupported format inside a container a reader took is reported as a missing decoder
        // rather than declined, so it is not passed on to the demuxer module.
        return p.codec_id == AV_CODEC_ID_NONE ? AVERROR_DECODER_NOT_FOUND : 0;
    }

    const AVCodecParameters& Parameters() const override { return *parameters_; }

    int Next(AVPacket* packet) override {
        // The previous packet is released first, so one packet is reused across calls. At the
        // container's end the call returns AVERROR_EOF with the packet empty.
        av_packet_unref(packet);
        if (!container_->NextPacket(bytes_)) return AVERROR_EOF;
        if (const int rc = av_new_packet(packet, static_cast<int>(bytes_.size())); rc < 0) return rc;
        std::memcpy(packet->data, bytes_.data(), bytes_.size());
        return 0;
    }

    // As FFmpeg reckons it: the duration times the time base.
    double Seconds() const override {
        const SoundStreamFormat& format = container_->Format();
        // For example, a duration of 441000 at a time base of 1/44100 gives 10 s.
        return static_cast<double>(format.duration) * (1.0 / format.timeBaseDen);
    }

  private:
    std::unique_ptr<FileBytes> file_;  // outlives the container, which reads through it
    std::unique_ptr<SoundContainer> container_;
    std::unique_ptr<AVCodecParameters, ParametersFreer> parameters_;
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<PacketFeed> CodecDecoder::OpenFeed(const std::string& path, std::string& error) {
    auto file = std::make_unique<FileBytes>();
    std::unique_ptr<SoundContainer> container;
    // A file that cannot be opened and one no reader recognises both count as declined, so the
    // demuxer module gets to try it and reports its own error.
    if (file->Open(path) == 0) container = OpenSoundContainer(*file);
    if (!container) {
        error = kDeclinedSoundContainer;
        return nullptr;
    }
    auto feed = std::make_unique<ContainerFeed>(std::move(file), std::move(container));
    // Once a reader has taken the file, a failure here is final and carries FFmpeg's text.
    if (const int rc = feed->Open(); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    return feed;
}

}  // namespace pellavan

// Exported with C linkage and default visibility so the module loader can find it by name; the new
// decoder belongs to whoever calls it.
extern "C" __attribute__((visibility("default"))) pellavan::SoundDecoder* PellavanNewSoundDecoder() {
    return new pellavan::CodecDecoder();
}

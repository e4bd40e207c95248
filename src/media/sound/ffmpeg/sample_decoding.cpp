#include "media/sound/ffmpeg/sample_decoding.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstdint>
#include <vector>

namespace pellavan {
namespace {

struct CodecFreer {
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct SwrFreer {
    void operator()(SwrContext* p) const { swr_free(&p); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

class ChannelLayout {
  public:
    ChannelLayout() = default;
    ~ChannelLayout() { av_channel_layout_uninit(&layout_); }
    ChannelLayout(const ChannelLayout&) = delete;
    ChannelLayout& operator=(const ChannelLayout&) = delete;
    AVChannelLayout* get() { return &layout_; }

  private:
    AVChannelLayout layout_{};
};

constexpr size_t kAllFrames = SIZE_MAX / PcmBuffer::kChannels;

// One stream's decode: the contexts live exactly as long as this object, whichever way it ends.
class Decoding {
  public:
    explicit Decoding(std::unique_ptr<PacketFeed> feed) : feed_(std::move(feed)) {}

    // Opens the stream's decoder. Returns 0 or the FFmpeg error code of the first call that failed.
    int Open() {
        const AVCodecParameters& parameters = feed_->Parameters();
        const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
        if (!codec) return AVERROR_DECODER_NOT_FOUND;
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_) return AVERROR(ENOMEM);
        if (int rc = avcodec_parameters_to_context(codec_.get(), &parameters); rc < 0) return rc;
        if (int rc = avcodec_open2(codec_.get(), codec, nullptr); rc < 0) return rc;

        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet_ || !frame_) return AVERROR(ENOMEM);
        channels_ = OutputChannels(codec_->ch_layout.nb_channels);
        return 0;
    }

    // Samples a frame of what is decoded: the decoder's first frame settles it.
    int Channels() const { return channels_; }

    // Decodes one more packet into the samples, or at the stream's end what the decoder and the resampler
    // still hold. Returns 0 while there is more, 1 at the end, or an FFmpeg error code.
    int Step() {
        const int rc = feed_->Next(packet_.get());
        if (rc == AVERROR_EOF) {
            if (int sent = avcodec_send_packet(codec_.get(), nullptr); sent < 0) return sent;
            if (int drained = Drain(); drained < 0) return drained;
            const int flushed = FlushResampler();
            return flushed < 0 ? flushed : 1;
        }
        if (rc < 0) return rc;
        const int sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        if (sent < 0) return sent;
        const int drained = Drain();
        return drained < 0 ? drained : 0;
    }

    // Decodes until `frames` frames are held or the stream is over: 0 with more to come, 1 at the end, or
    // an FFmpeg error code.
    int DecodeFrames(size_t frames) {
        for (;;) {
            if (samples_.size() >= frames * static_cast<size_t>(channels_)) return 0;
            if (const int rc = Step(); rc != 0) return rc;
        }
    }

    // The sound's length as the file's header gives it, in frames of the mixer's rate; 0 when it does not
    // or the figure is implausible (a broken header must not reserve gigabytes).
    size_t ExpectedFrames() const {
        constexpr double kLongestTrusted = 15 * 60;
        const double seconds = feed_->Seconds();
        if (!(seconds > 0 && seconds <= kLongestTrusted)) return 0;
        return static_cast<size_t>(std::ceil(seconds * PcmBuffer::kRate));
    }

    // Hands over what is decoded and goes on decoding into `into`'s storage.
    void TakeSamples(std::vector<int16_t>& into) { samples_.swap(into); }

    // The stream's length, where the container knows it, spares regrowing the buffer while decoding.
    void Reserve() {
        if (const size_t frames = ExpectedFrames(); frames > 0)
            samples_.reserve((frames + 4096) * static_cast<size_t>(channels_));
    }

  private:
    // A mono sound stays mono: the mixer plays it alike on both sides at its full level.
    static int OutputChannels(int inputChannels) { return inputChannels == 1 ? 1 : PcmBuffer::kChannels; }

    int Drain() {
        for (;;) {
            const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            const int converted = Convert(frame_.get());
            av_frame_unref(frame_.get());
            if (converted < 0) return converted;
        }
    }

    // The resampler is made from the first frame, whose format is what the decoder really produces.
    int OpenResampler(const AVFrame* frame) {
        if (frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0) return AVERROR_INVALIDDATA;
        ChannelLayout in;
        int rc = frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC
                     ? (av_channel_layout_default(in.get(), frame->ch_layout.nb_channels), 0)
                     : av_channel_layout_copy(in.get(), &frame->ch_layout);
        if (rc < 0) return rc;
        channels_ = OutputChannels(in.get()->nb_channels);
        ChannelLayout out;
        av_channel_layout_default(out.get(), channels_);
        SwrContext* raw = nullptr;
        rc = swr_alloc_set_opts2(&raw, out.get(), AV_SAMPLE_FMT_S16, PcmBuffer::kRate, in.get(),
                                 static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        resampler_.reset(raw);
        if (rc < 0) return rc;
        return swr_init(resampler_.get());
    }

    // Appends what the resampler gives for `in` (nothing at the end: then it flushes what it holds).
    int Append(const uint8_t** in, int inFrames) {
        const int room = swr_get_out_samples(resampler_.get(), inFrames);
        if (room < 0) return room;
        if (room == 0) return 0;
        const size_t used = samples_.size();
        const auto channels = static_cast<size_t>(channels_);
        samples_.resize(used + static_cast<size_t>(room) * channels);
        auto* target = reinterpret_cast<uint8_t*>(samples_.data() + used);
        const int got = swr_convert(resampler_.get(), &target, room, in, inFrames);
        samples_.resize(used + static_cast<size_t>(got > 0 ? got : 0) * channels);
        return got;
    }

    int Convert(const AVFrame* frame) {
        if (!resampler_) {
            if (int rc = OpenResampler(frame); rc < 0) return rc;
            inFormat_ = frame->format, inRate_ = frame->sample_rate,
            inChannels_ = frame->ch_layout.nb_channels;
        } else if (frame->format != inFormat_ || frame->sample_rate != inRate_ ||
                   frame->ch_layout.nb_channels != inChannels_) {
            // The resampler would read this frame's planes with the first frame's shape.
            return AVERROR_INPUT_CHANGED;
        }
        const int got = Append(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        return got < 0 ? got : 0;
    }

    int FlushResampler() {
        if (!resampler_) return 0;
        for (;;) {
            const int got = Append(nullptr, 0);
            if (got <= 0) return got;
        }
    }

    std::unique_ptr<PacketFeed> feed_;
    CodecPtr codec_;
    SwrPtr resampler_;
    PacketPtr packet_;
    FramePtr frame_;
    int inFormat_ = -1, inRate_ = 0, inChannels_ = 0;
    int channels_ = PcmBuffer::kChannels;
    std::vector<int16_t> samples_;
};

// The rest of a long file, decoded a piece at a time as the buffer asks for it.
class DecodingSource final : public PcmSource {
  public:
    explicit DecodingSource(std::unique_ptr<Decoding> decoding) : decoding_(std::move(decoding)) {}

    bool DecodeMore(std::vector<int16_t>& out, std::string& error) override {
        constexpr size_t kPieceFrames = 8192;
        decoding_->TakeSamples(out);
        const int rc = decoding_->DecodeFrames(kPieceFrames);
        decoding_->TakeSamples(out);
        if (rc < 0) error = AvError(rc);
        return rc == 0;
    }

  private:
    std::unique_ptr<Decoding> decoding_;
};

}  // namespace

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::shared_ptr<const PcmBuffer> DecodeWhole(std::unique_ptr<PacketFeed> feed, std::string& error) {
    Decoding decoding(std::move(feed));
    int rc = decoding.Open();
    if (rc >= 0) {
        decoding.Reserve();
        rc = decoding.DecodeFrames(kAllFrames);
    }
    if (rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    std::vector<int16_t> samples;
    decoding.TakeSamples(samples);
    return std::make_shared<PcmBuffer>(std::move(samples), decoding.Channels());
}

std::shared_ptr<const PcmBuffer> DecodeStartOf(std::unique_ptr<PacketFeed> feed, size_t firstFrames,
                                               std::string& error) {
    auto decoding = std::make_unique<Decoding>(std::move(feed));
    int rc = decoding->Open();
    const size_t expected = rc < 0 ? 0 : decoding->ExpectedFrames();
    const bool whole = expected < kLongSoundSeconds * PcmBuffer::kRate;
    if (rc >= 0 && whole) decoding->Reserve();
    if (rc >= 0) rc = decoding->DecodeFrames(whole ? kAllFrames : firstFrames);
    if (rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    std::vector<int16_t> start;
    decoding->TakeSamples(start);
    const int channels = decoding->Channels();
    if (rc == 1) return std::make_shared<PcmBuffer>(std::move(start), channels);
    return std::make_shared<PcmBuffer>(
        std::move(start), std::make_unique<DecodingSource>(std::move(decoding)), expected, channels);
}

FeedDecoder::FeedDecoder() {
    // Failures reach the player as error texts; FFmpeg's own chatter on stderr would only repeat them.
    av_log_set_level(AV_LOG_FATAL);
}

std::shared_ptr<const PcmBuffer> FeedDecoder::Decode(const std::string& diskPath, std::string& error) {
    auto feed = OpenFeed(diskPath, error);
    return feed ? DecodeWhole(std::move(feed), error) : nullptr;
}

std::shared_ptr<const PcmBuffer> FeedDecoder::DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                          std::string& error) {
    auto feed = OpenFeed(diskPath, error);
    return feed ? DecodeStartOf(std::move(feed), firstFrames, error) : nullptr;
}

}  // namespace pellavan

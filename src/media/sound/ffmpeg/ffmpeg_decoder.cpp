#include "media/sound/ffmpeg/ffmpeg_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "media/sound/sound_decoder_module.h"

namespace pellavan {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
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
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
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

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The containers the game's sounds come in. No other is opened: a playlist or a concatenation script saved
// under a sound's name would have FFmpeg open the files it names.
constexpr const char* kSoundFormats = "wav,asf";

// A sound file opened here and handed to FFmpeg as a stream of bytes, so that no protocol is involved and
// nothing in the file can make FFmpeg open another one.
class FileInput {
  public:
    FileInput() = default;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    ~FileInput() {
        if (io_) av_freep(&io_->buffer);
        avio_context_free(&io_);
        if (fd_ >= 0) close(fd_);
    }

    // Returns 0 or an FFmpeg error code. Only a regular file is read: a named pipe could block for ever.
    int Open(const std::string& path) {
        fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return AVERROR(errno);
        struct stat info {};
        if (fstat(fd_, &info) != 0) return AVERROR(errno);
        if (!S_ISREG(info.st_mode)) return AVERROR(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        constexpr int kBufferBytes = 32 * 1024;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
        if (buffer) io_ = avio_alloc_context(buffer, kBufferBytes, 0, this, Read, nullptr, Seek);
        if (!io_) {
            av_free(buffer);
            return AVERROR(ENOMEM);
        }
        return 0;
    }

    AVIOContext* Context() const { return io_; }

  private:
    static int Read(void* opaque, uint8_t* into, int size) {
        const int fd = static_cast<FileInput*>(opaque)->fd_;
        for (;;) {
            const ssize_t got = read(fd, into, static_cast<size_t>(size));
            if (got > 0) return static_cast<int>(got);
            if (got == 0) return AVERROR_EOF;
            if (errno != EINTR) return AVERROR(errno);
        }
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        const int fd = static_cast<FileInput*>(opaque)->fd_;
        if (whence & AVSEEK_SIZE) {
            struct stat info {};
            return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : AVERROR(errno);
        }
        const off_t at = lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
    }

    int fd_ = -1;
    AVIOContext* io_ = nullptr;
};

// Another file asked for by the one being read (a playlist's entries) is never opened.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// One file's decode: the contexts live exactly as long as this object, whichever way it ends.
class Decoding {
  public:
    // Opens the file and its decoder. Returns 0 or the FFmpeg error code of the first call that failed.
    int Open(const std::string& path) {
        if (int rc = input_.Open(path); rc < 0) return rc;
        const AVInputFormat* container = nullptr;
        if (int rc = av_probe_input_buffer2(input_.Context(), &container, path.c_str(), nullptr, 0, 0);
            rc < 0)
            return rc;
        if (!av_match_name(container->name, kSoundFormats)) return AVERROR_INVALIDDATA;
        AVFormatContext* rawFormat = avformat_alloc_context();
        if (!rawFormat) return AVERROR(ENOMEM);
        rawFormat->pb = input_.Context();
        rawFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        rawFormat->io_open = RefuseNestedOpen;
        // FFmpeg frees the context it was given when it fails to open.
        if (int rc = avformat_open_input(&rawFormat, path.c_str(), container, nullptr); rc < 0) return rc;
        format_.reset(rawFormat);

        if (int rc = avformat_find_stream_info(format_.get(), nullptr); rc < 0) return rc;

        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream < 0) return stream;
        if (!codec) return AVERROR_DECODER_NOT_FOUND;
        stream_ = stream;

        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_) return AVERROR(ENOMEM);
        if (int rc = avcodec_parameters_to_context(codec_.get(), format_->streams[stream_]->codecpar); rc < 0)
            return rc;
        if (int rc = avcodec_open2(codec_.get(), codec, nullptr); rc < 0) return rc;

        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet_ || !frame_) return AVERROR(ENOMEM);
        channels_ = OutputChannels(codec_->ch_layout.nb_channels);
        return 0;
    }

    // Samples a frame of what is decoded: the decoder's first frame settles it.
    int Channels() const { return channels_; }

    // Decodes one more packet into the samples, or at the file's end what the decoder and the resampler
    // still hold. Returns 0 while there is more, 1 at the end, or an FFmpeg error code.
    int Step() {
        const int rc = av_read_frame(format_.get(), packet_.get());
        if (rc == AVERROR_EOF) {
            if (int sent = avcodec_send_packet(codec_.get(), nullptr); sent < 0) return sent;
            if (int drained = Drain(); drained < 0) return drained;
            const int flushed = FlushResampler();
            return flushed < 0 ? flushed : 1;
        }
        if (rc < 0) return rc;
        int sent = 0;
        if (packet_->stream_index == stream_) sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        if (sent < 0) return sent;
        const int drained = Drain();
        return drained < 0 ? drained : 0;
    }

    // Decodes until `frames` frames are held or the file is over: 0 with more to come, 1 at the end, or
    // an FFmpeg error code.
    int DecodeFrames(size_t frames) {
        for (;;) {
            if (samples_.size() >= frames * static_cast<size_t>(channels_)) return 0;
            if (const int rc = Step(); rc != 0) return rc;
        }
    }

    // The whole file. Returns 0 or the FFmpeg error code of the first call that failed.
    int Run(const std::string& path) {
        if (int rc = Open(path); rc < 0) return rc;
        Reserve();
        const int rc = DecodeFrames(kAllFrames);
        return rc < 0 ? rc : 0;
    }

    // The sound's length as the file's header gives it, in frames of the mixer's rate; 0 when it does not
    // or the figure is implausible (a broken header must not reserve gigabytes).
    size_t ExpectedFrames() const {
        constexpr double kLongestTrusted = 15 * 60;
        const AVStream* s = format_->streams[stream_];
        double seconds = 0;
        if (s->duration > 0)
            seconds = static_cast<double>(s->duration) * av_q2d(s->time_base);
        else if (format_->duration > 0)
            seconds = static_cast<double>(format_->duration) / AV_TIME_BASE;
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

    FileInput input_;  // outlives the format context, which reads through it
    FormatPtr format_;
    CodecPtr codec_;
    SwrPtr resampler_;
    PacketPtr packet_;
    FramePtr frame_;
    int stream_ = -1;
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

FfmpegDecoder::FfmpegDecoder() {
    // Failures reach the player as error texts; FFmpeg's own chatter on stderr would only repeat them.
    av_log_set_level(AV_LOG_FATAL);
}

std::shared_ptr<const PcmBuffer> FfmpegDecoder::Decode(const std::string& diskPath, std::string& error) {
    Decoding decoding;
    if (int rc = decoding.Run(diskPath); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    std::vector<int16_t> samples;
    decoding.TakeSamples(samples);
    return std::make_shared<PcmBuffer>(std::move(samples), decoding.Channels());
}

std::shared_ptr<const PcmBuffer> FfmpegDecoder::DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                            std::string& error) {
    auto decoding = std::make_unique<Decoding>();
    int rc = decoding->Open(diskPath);
    const size_t expected = rc < 0 ? 0 : decoding->ExpectedFrames();
    // A file whose header gives no length, or a short one, is decoded whole, as Decode does.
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

}  // namespace pellavan

extern "C" __attribute__((visibility("default"))) pellavan::SoundDecoder* PellavanNewSoundDecoder() {
    return new pellavan::FfmpegDecoder();
}

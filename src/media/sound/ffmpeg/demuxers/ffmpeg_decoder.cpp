#include "media/sound/ffmpeg/ffmpeg_decoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "media/sound/containers/sound_bytes.h"
#include "media/sound/ffmpeg/sample_decoding.h"
#include "media/sound/sound_decoder_module.h"

namespace pellavan {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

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

    // Returns 0 or an FFmpeg error code.
    int Open(const std::string& path) {
        uint64_t size = 0;
        if (const int failure = OpenRegularFile(path, fd_, size); failure != 0) return AVERROR(failure);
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

// A file's packets through FFmpeg's demuxer for WAV or ASF, whichever its content is.
class FormatFeed final : public PacketFeed {
  public:
    // Returns 0 or the FFmpeg error code of the first call that failed.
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
        return 0;
    }

    const AVCodecParameters& Parameters() const override { return *format_->streams[stream_]->codecpar; }

    int Next(AVPacket* packet) override {
        for (;;) {
            av_packet_unref(packet);
            if (const int rc = av_read_frame(format_.get(), packet); rc < 0) return rc;
            if (packet->stream_index == stream_) return 0;
        }
    }

    double Seconds() const override {
        const AVStream* s = format_->streams[stream_];
        if (s->duration > 0) return static_cast<double>(s->duration) * av_q2d(s->time_base);
        if (format_->duration > 0) return static_cast<double>(format_->duration) / AV_TIME_BASE;
        return 0;
    }

  private:
    FileInput input_;  // outlives the format context, which reads through it
    FormatPtr format_;
    int stream_ = -1;
};

}  // namespace

std::unique_ptr<PacketFeed> FfmpegDecoder::OpenFeed(const std::string& path, std::string& error) {
    auto feed = std::make_unique<FormatFeed>();
    if (const int rc = feed->Open(path); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    return feed;
}

}  // namespace pellavan

extern "C" __attribute__((visibility("default"))) pellavan::SoundDecoder* PellavanNewSoundDecoder() {
    return new pellavan::FfmpegDecoder();
}

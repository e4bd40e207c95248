#include "media/graphics/device/jpeg_photo.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <vector>

#include "media/graphics/photo_canvas.h"
#include "media/graphics/photo_facts.h"

namespace pellavan {

namespace {

// libjpeg reports a fault by calling back, which must not return: it jumps back to the decoding call.
struct JpegHooks {
    jpeg_error_mgr errors;  // first, so the library's pointer to it points at the whole
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char reason[JMSG_LENGTH_MAX];
};

[[noreturn]] void StopDecoding(j_common_ptr info, const char* reason) {
    auto* hooks = reinterpret_cast<JpegHooks*>(info->err);
    std::snprintf(hooks->reason, sizeof hooks->reason, "%s", reason);
    std::longjmp(hooks->jump, 1);
}

[[noreturn]] void Fail(j_common_ptr info) {
    // The decoder asks for a backing store only once a picture's coefficients would pass its memory limit.
    if (info->err->msg_code == JERR_NO_BACKING_STORE)
        StopDecoding(info, "it would need more memory to decode than a photo may take");
    char reason[JMSG_LENGTH_MAX];
    info->err->format_message(info, reason);
    StopDecoding(info, reason);
}

// Nothing is printed. A file that runs out or breaks off inside its picture data is refused rather than
// shown padded with grey; other warnings (stray bytes between markers, say) are common and harmless.
void Note(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) Fail(info);
}

// Each scan of a progressive file is a pass over the whole picture, so a file of thousands of tiny scans
// would keep the decoder busy for long.
void CountScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostJpegScans)
        StopDecoding(info, "it has more scans than a photo may have");
}

// What outlives a jump out of the decoder: nothing with a destructor may live in the frame that jumps.
struct JpegJob {
    std::optional<PhotoCanvas> canvas;
    std::vector<uint8_t> row;
    std::vector<uint32_t> pixels;
    std::string problem;
};

// CMYK photos are stored inverted, as Adobe's programs write them.
void ToPixels(const j_decompress_ptr info, JpegJob& job) {
    const uint8_t* in = job.row.data();
    const bool cmyk = info->out_color_space == JCS_CMYK;
    for (uint32_t& pixel : job.pixels) {
        if (cmyk) {
            const uint32_t k = in[3];
            pixel = (in[0] * k / 255) << 16 | (in[1] * k / 255) << 8 | in[2] * k / 255;
            in += 4;
        } else {
            pixel = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
            in += 3;
        }
    }
}

// Reads from `bytes` when given, else from `file`.
bool Decode(jpeg_decompress_struct& info, JpegHooks& hooks, const std::string* bytes, std::FILE* file,
            JpegJob& job) {
    if (setjmp(hooks.jump)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegDecoderMemory;
    info.progress = &hooks.progress;
    if (bytes)
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes->data()),
                     static_cast<unsigned long>(bytes->size()));
    else
        jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    job.problem = PhotoSizeProblem(info.image_width, info.image_height);
    if (!job.problem.empty()) return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    job.canvas.emplace(width, height);
    job.row.resize(static_cast<size_t>(width) * info.output_components);
    job.pixels.resize(static_cast<size_t>(width));
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {job.row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        ToPixels(&info, job);
        job.canvas->Put(y, job.pixels.data(), width);
    }
    jpeg_finish_decompress(&info);
    return true;
}

std::optional<Frame> DecodeFrom(const std::string* bytes, std::FILE* file, std::string& problem) {
    jpeg_decompress_struct info{};
    JpegHooks hooks{};
    info.err = jpeg_std_error(&hooks.errors);
    hooks.errors.error_exit = Fail;
    hooks.errors.emit_message = Note;
    hooks.progress.progress_monitor = CountScans;
    std::snprintf(hooks.reason, sizeof hooks.reason, "it stops before its last row");
    JpegJob job;
    const bool decoded = Decode(info, hooks, bytes, file, job);
    jpeg_destroy_decompress(&info);
    if (decoded) return job.canvas->Take();
    problem = !job.problem.empty() ? job.problem : UndecodableProblem(PhotoFormat::Jpeg, hooks.reason);
    return std::nullopt;
}

}  // namespace

std::optional<Frame> DecodeJpegPhoto(const std::string& bytes, std::string& problem) {
    return DecodeFrom(&bytes, nullptr, problem);
}

std::optional<Frame> DecodeJpegPhotoFile(std::FILE* file, std::string& problem) {
    return DecodeFrom(nullptr, file, problem);
}

}  // namespace pellavan

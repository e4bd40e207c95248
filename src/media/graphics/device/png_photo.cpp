#include "media/graphics/device/png_photo.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "media/graphics/bitmap_header.h"
#include "media/graphics/photo_canvas.h"
#include "media/graphics/photo_facts.h"

namespace pellavan {

namespace {

// libpng reports a fault by calling back, which must not return: it jumps back to the decoding call.
struct PngHooks {
    const std::string* bytes = nullptr;
    size_t at = 0;
    std::jmp_buf jump;
    char reason[200] = "";
};

[[noreturn]] void Fail(png_structp png, png_const_charp reason) {
    auto* hooks = static_cast<PngHooks*>(png_get_error_ptr(png));
    std::snprintf(hooks->reason, sizeof hooks->reason, "%s", reason);
    std::longjmp(hooks->jump, 1);
}

// Nothing is printed: a damaged ancillary chunk is dropped and the picture still shows.
void Ignore(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* hooks = static_cast<PngHooks*>(png_get_io_ptr(png));
    if (count > hooks->bytes->size() - hooks->at) png_error(png, "the file ends inside the picture");
    std::memcpy(out, hooks->bytes->data() + hooks->at, count);
    hooks->at += count;
}

// What outlives a jump out of the decoder: nothing with a destructor may live in the frame that jumps.
struct PngJob {
    std::optional<PhotoCanvas> canvas;
    std::vector<uint8_t> row;
    std::vector<uint32_t> pixels;
    std::string problem;
};

// Every colour type becomes 8-bit red, green and blue.
void AskForRgb(png_structp png) {
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
}

// Reads `rows` rows of `columns` pixels each: the whole picture, or one pass of an interlaced one, whose
// pixels lie every `step` columns from `x` on rows `row(r)`.
template <typename RowOf>
void ReadPass(png_structp png, PngJob& job, uint32_t rows, uint32_t columns, int x, int step, RowOf row) {
    for (uint32_t r = 0; r < rows; ++r) {
        png_read_row(png, job.row.data(), nullptr);
        const uint8_t* in = job.row.data();
        for (uint32_t i = 0; i < columns; ++i, in += 3)
            job.pixels[i] = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
        job.canvas->Put(static_cast<int>(row(r)), job.pixels.data(), static_cast<int>(columns), x, step);
    }
}

bool Decode(png_structp png, png_infop info, PngHooks& hooks, PngJob& job) {
    if (setjmp(hooks.jump)) return false;
    png_set_user_limits(png, kLargestPictureSide, kLargestPictureSide);
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    job.problem = PhotoSizeProblem(width, height);
    if (!job.problem.empty()) return false;
    AskForRgb(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 3) png_error(png, "an unexpected row layout");
    job.canvas.emplace(static_cast<int>(width), static_cast<int>(height));
    job.row.resize(size_t{width} * 3);
    job.pixels.resize(width);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_ADAM7) {
        ReadPass(png, job, height, width, 0, 1, [](uint32_t r) { return r; });
        return true;
    }
    // Without libpng's own interlace handling each pass comes as a small picture of its own; libpng skips
    // the passes a small picture leaves empty.
    for (int pass = 0; pass < 7; ++pass) {
        const uint32_t rows = PNG_PASS_ROWS(height, pass), columns = PNG_PASS_COLS(width, pass);
        if (rows == 0 || columns == 0) continue;
        ReadPass(png, job, rows, columns, static_cast<int>(PNG_PASS_START_COL(pass)),
                 1 << PNG_PASS_COL_SHIFT(pass),
                 [pass](uint32_t r) { return PNG_ROW_FROM_PASS_ROW(r, pass); });
    }
    return true;
}

}  // namespace

std::optional<Frame> DecodePngPhoto(const std::string& bytes, std::string& problem) {
    PngHooks hooks;
    hooks.bytes = &bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &hooks, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngJob job;
    bool decoded = false;
    if (info) {
        png_set_read_fn(png, &hooks, ReadBytes);
        decoded = Decode(png, info, hooks, job);
    } else {
        std::snprintf(hooks.reason, sizeof hooks.reason, "out of memory");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (decoded) return job.canvas->Take();
    problem = !job.problem.empty() ? job.problem : UndecodableProblem(PhotoFormat::Png, hooks.reason);
    return std::nullopt;
}

}  // namespace pellavan

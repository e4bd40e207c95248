/*
 * Decodes the first image of a GIF held in memory. DecodeGifPhoto hands giflib a cursor over the
 * bytes, reads records and skips extensions until the first image descriptor, then ReadImage
 * checks the size, builds a palette and writes each row into a PhotoCanvas. An interlaced image is
 * read in four passes. Any library failure leaves `problem` empty, and the caller then fills it
 * from the library's error code.
 */
#include "media/graphics/device/gif_photo.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "media/graphics/photo_canvas.h"
#include "media/graphics/photo_facts.h"

namespace pellavan {

namespace {

// Holds a reference to the caller's bytes, which must outlive the open GIF; `at` is the next byte
// to hand out.
struct GifSource {
    const std::string& bytes;
    size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    // A negative count reads nothing, and a read stops at the end: asking for 10 bytes with 4 left
    // copies 4.
    const size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, taken);
    source->at += taken;
    return static_cast<int>(taken);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// Uses the error code the last failing library call left in the GIF.
std::string Damaged(const GifPtr& gif) {
    const char* reason = GifErrorString(gif->Error);
    return UndecodableProblem(PhotoFormat::Gif, reason ? reason : "damaged");
}

// Reads past the extensions (comments, animation timing, transparency) before the first image.
bool SkipExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    // The extension's data comes as sub-blocks, read until the library gives back a null block.
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

// The first row of each interlaced pass and the rows between its rows.
constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};

std::optional<Frame> ReadImage(GifFileType* gif, std::string& problem) {
    const GifImageDesc& image = gif->Image;
    // The size is judged before the palette and canvas are made, so a refused size allocates
    // nothing.
    problem = PhotoSizeProblem(image.Width, image.Height);
    if (!problem.empty()) return std::nullopt;
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!colours) {
        problem = "has no colour table";
        return std::nullopt;
    }
    // Sized 256 so every byte-valued index stays inside it.
    std::vector<uint32_t> palette(256, 0);  // an index past the table shows black
    for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
        const GifColorType& c = colours->Colors[i];
        palette[i] = uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
    }
    PhotoCanvas canvas(image.Width, image.Height);
    std::vector<GifPixelType> indices(static_cast<size_t>(image.Width));
    std::vector<uint32_t> pixels(indices.size());
    // With height 10, the passes read rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
    const int passes = image.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = image.Interlace ? kPassStart[pass] : 0,
                  step = image.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < image.Height; y += step) {
            // This returns with `problem` still empty, and the caller fills it from Damaged.
            if (DGifGetLine(gif, indices.data(), image.Width) == GIF_ERROR) return std::nullopt;
            std::transform(indices.begin(), indices.end(), pixels.begin(),
                           [&palette](GifPixelType index) { return palette[index]; });
            canvas.Put(y, pixels.data(), image.Width);
        }
    }
    return canvas.Take();
}

}  // namespace

std::optional<Frame> DecodeGifPhoto(const std::string& bytes, std::string& problem) {
    GifSource source{bytes};
    int error = 0;
    // The GIF is declared after `source`, so it is closed before the bytes' cursor goes.
    GifPtr gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif) {
        const char* reason = GifErrorString(error);
        problem = UndecodableProblem(PhotoFormat::Gif, reason ? reason : "damaged");
        return std::nullopt;
    }
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif.get(), &record) != GIF_ERROR) {
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) break;
            auto photo = ReadImage(gif.get(), problem);
            // An empty problem here means a row read failed.
            if (!photo && problem.empty()) problem = Damaged(gif);
            return photo;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            problem = "holds no image";
            return std::nullopt;
        }
        // Any other record type, or an extension that cannot be skipped, ends the loop as damage.
        if (record != EXTENSION_RECORD_TYPE || !SkipExtension(gif.get())) break;
    }
    problem = Damaged(gif);
    return std::nullopt;
}

}  // namespace pellavan

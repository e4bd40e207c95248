#include "media/graphics/device/photo_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libexif/exif-data.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/photo_facts.h"
#include "media/graphics/photo_orientation.h"

namespace pellavan {

namespace {
const char* DecoderType(PhotoFormat format) {
    switch (format) {
        case PhotoFormat::Jpeg:
            return "JPG";
        case PhotoFormat::Bitmap:
            return "BMP";
        case PhotoFormat::Gif:
            return "GIF";
        case PhotoFormat::Png:
            return "PNG";
        case PhotoFormat::Unknown:
            break;
    }
    return "";
}
}  // namespace

int ExifOrientation(const std::string& bytes) {
    ExifData* data = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()));
    if (!data) return 1;
    int orientation = 1;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return orientation;
}

std::optional<Frame> DecodePhoto(const std::string& bytes, std::string& problem) {
    PhotoFacts facts;
    problem = PhotoProblem(bytes, facts);
    if (!problem.empty()) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr raw(source ? IMG_LoadTyped_RW(source, 1, DecoderType(facts.format)) : nullptr);
    SurfacePtr plain(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_XRGB8888, 0) : nullptr);
    if (!plain) {
        problem = std::string("cannot be decoded as a ") + PhotoFormatName(facts.format) + " picture (" +
                  SDL_GetError() + ")";
        return std::nullopt;
    }
    Frame photo;
    SurfaceToFrame(plain.get(), photo);
    return facts.format == PhotoFormat::Jpeg ? Upright(photo, ExifOrientation(bytes)) : photo;
}

std::optional<Frame> LoadPhotoFile(const std::string& diskPath, std::string& problem) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(diskPath, error);
    if (error || !std::filesystem::is_regular_file(diskPath, error)) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    if (size > kLargestPhotoFileBytes) {
        problem = "is larger than a photo file may be (128 MB)";
        return std::nullopt;
    }
    std::ifstream in(diskPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return DecodePhoto(bytes, problem);
}

}  // namespace pellavan

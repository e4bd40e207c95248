#include "media/graphics/device/photo_decoder.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "media/graphics/device/bitmap_photo.h"
#include "media/graphics/device/gif_photo.h"
#include "media/graphics/device/jpeg_photo.h"
#include "media/graphics/device/png_photo.h"
#include "media/graphics/photo_facts.h"
#include "media/graphics/photo_orientation.h"
#include "media/graphics/plain_bitmap.h"

namespace pellavan {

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
    switch (facts.format) {
        case PhotoFormat::Jpeg: {
            auto photo = DecodeJpegPhoto(bytes, problem);
            if (photo) return Upright(std::move(*photo), ExifOrientation(bytes));
            return photo;
        }
        case PhotoFormat::Png:
            return DecodePngPhoto(bytes, problem);
        case PhotoFormat::Gif:
            return DecodeGifPhoto(bytes, problem);
        case PhotoFormat::Bitmap:
            return DecodeBitmapPhoto(bytes, facts, problem);
        case PhotoFormat::Unknown:
            break;
    }
    return std::nullopt;
}

namespace {

// A JPEG judged from its bytes is decoded from its file, the bytes let go first: the decoder of a photo
// stored in several scans needs memory of its own the size of the picture.
std::optional<Frame> LoadJpegFile(const std::string& diskPath, std::string bytes, std::string& problem) {
    const int orientation = ExifOrientation(bytes);
    bytes = std::string();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(diskPath.c_str(), "rb"), std::fclose);
    if (!file) {
        problem = "cannot be read";
        return std::nullopt;
    }
    auto photo = DecodeJpegPhotoFile(file.get(), problem);
    if (photo) return Upright(std::move(*photo), orientation);
    return photo;
}

}  // namespace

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
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(diskPath.c_str(), "rb"), std::fclose);
    std::string head(static_cast<size_t>(std::min<uintmax_t>(size, kPlainBitmapHeaderBytes)), '\0');
    if (!file || std::fread(head.data(), 1, head.size(), file.get()) != head.size()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // A bitmap is judged by its header and the file's size, then its rows go straight from the file into
    // the photo: the file and the picture are never held together.
    if (head.starts_with("BM")) {
        PhotoFacts facts;
        problem = BitmapPhotoProblem(head, size, facts);
        if (!problem.empty()) return std::nullopt;
        auto photo = ReadPlainBitmapPhoto(file.get(), head, facts, problem);
        if (photo || !problem.empty()) return photo;
    }
    // Read in one go into a string of the file's size: a growing string would briefly hold it twice.
    std::string bytes(static_cast<size_t>(size), '\0');
    if (std::fseek(file.get(), 0, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file.get()) != size) {
        problem = "cannot be read";
        return std::nullopt;
    }
    file.reset();
    PhotoFacts facts;
    if (PhotoProblem(bytes, facts).empty() && facts.format == PhotoFormat::Jpeg)
        return LoadJpegFile(diskPath, std::move(bytes), problem);
    return DecodePhoto(bytes, problem);
}

}  // namespace pellavan

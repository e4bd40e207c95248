#include <cstddef>
#include <cstdint>
#include <string>

#include "media/graphics/device/photo_decoder.h"
#include "media/graphics/photo_canvas.h"

// A photo the parent picks may be anything: it is judged from its bytes, decoded and turned upright. No
// crash, no more memory asked for than a photo may have, and never more pixels kept than a photo keeps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto photo = pellavan::DecodePhoto(std::string(reinterpret_cast<const char*>(data), size), problem);
    if (photo && (photo->pixels.size() > pellavan::kLargestKeptPhotoPixels ||
                  photo->pixels.size() != static_cast<size_t>(photo->width) * photo->height || problem != ""))
        __builtin_trap();
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <string>

#include "media/graphics/device/photo_decoder.h"

// A photo the parent picks may be anything: it is judged from its bytes, decoded and turned upright. No
// crash, and no more memory asked for than a photo may have.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    pellavan::DecodePhoto(std::string(reinterpret_cast<const char*>(data), size), problem);
    return 0;
}

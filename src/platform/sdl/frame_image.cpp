#include <SDL.h>

#include <mutex>

#include "platform/program_module.h"
#include "platform/sdl/png_writer_module.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/text_compare.h"

namespace pellavan {

namespace {

bool EndsWithIgnoreCase(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           EqualsIgnoreCase(std::string_view(text).substr(text.size() - ending.size()), ending);
}

// The PNG writer of its module, opened at the first PNG written; null with `error` saying why.
SavePng PngWriter(std::string& error) {
    static std::once_flag opening;
    static SavePng writer = nullptr;
    static std::string failure;
    std::call_once(opening, [] {
        static ProgramModule module(kPngWriterModule, failure);
        writer = reinterpret_cast<SavePng>(module.Entry(kSavePngEntry, failure));
    });
    if (!writer) error = failure;
    return writer;
}

}  // namespace

// Plain surfaces and the image writers need no video driver, so headless runs can use this too.
bool SaveFrameImage(const Frame& frame, const std::string& path, std::string& error) {
    const bool bmp = EndsWithIgnoreCase(path, ".bmp");
    const bool png = EndsWithIgnoreCase(path, ".png");
    if (!bmp && !png) {
        error = "cannot write " + path + ": the name must end in .bmp or .png";
        return false;
    }
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
        error = "cannot write " + path + ": the frame is empty";
        return false;
    }
    SavePng savePng = nullptr;
    if (png && !(savePng = PngWriter(error))) {
        error = "cannot write " + path + ": " + error;
        return false;
    }
    // The surface only reads the pixels; SDL's API is simply not const-correct here.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels.data()), frame.width,
                                           frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    const int result = bmp ? SDL_SaveBMP(surface, path.c_str()) : savePng(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace pellavan

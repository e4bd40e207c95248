/*
 * Gives an accelerated SDL renderer only when a GPU device node exists and the resulting OpenGL
 * context is not a CPU rasteriser; otherwise the result is null. The renderer name is read through
 * glGetString, fetched at run time with SDL_GL_GetProcAddress.
 */
#include "platform/sdl/renderer_choice.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/text_compare.h"

namespace pellavan {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;

// The GL_RENDERER string of the renderer's current OpenGL context; empty for other renderers.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The six-character prefix accepts both "opengl" and "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// A device node through which OpenGL could reach graphics hardware.
bool GraphicsDevicePresent() {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // With the error_code overload, a missing /dev/dri gives an empty range instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // A prefix test: "renderD128" matches, "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

}  // namespace

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    // Case-insensitive substring match, so "LLVMPIPE (LLVM, 256 bits)" counts.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (ContainsIgnoreCase(glRenderer, word)) return true;
    }
    return false;
}

SDL_Renderer* CreateGpuRenderer(SDL_Window* window) {
    if (!GraphicsDevicePresent()) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A non-OpenGL accelerated renderer yields an empty name, matches no word, and is kept.
    if (renderer && IsSoftwareRasterizer(OpenGlRendererName(renderer))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

}  // namespace pellavan

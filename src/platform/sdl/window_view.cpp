#include "platform/sdl/window_view.h"

#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/surface_view.h"
#include "platform/sdl/texture_view.h"

namespace pellavan {

std::unique_ptr<WindowView> CreateWindowView(SDL_Window* window) {
    if (SDL_Renderer* renderer = CreateGpuRenderer(window)) return std::make_unique<TextureView>(renderer);
    if (SDL_GetWindowSurface(window)) return std::make_unique<SurfaceView>(window);
    // A window without a surface of its own: whatever renderer SDL can make for it.
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0))
        return std::make_unique<TextureView>(renderer);
    return nullptr;
}

}  // namespace pellavan

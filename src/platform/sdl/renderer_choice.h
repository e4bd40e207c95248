#pragma once
#include <SDL.h>

#include <string>

namespace pellavan {

// True when an OpenGL renderer string names a rasteriser that runs on the CPU (llvmpipe, softpipe, swrast).
bool IsSoftwareRasterizer(const std::string& glRenderer);

// SDL's accelerated renderer for the window where it draws on a real GPU; null where there is none, or
// where OpenGL itself draws on the CPU (drawing the window's surface directly does the same work far
// cheaper there). Without a graphics device OpenGL is not even loaded: it would cost tens of megabytes.
SDL_Renderer* CreateGpuRenderer(SDL_Window* window);

}  // namespace pellavan

#pragma once
#include <SDL.h>

#include <string>

namespace pellavan {

// True when an OpenGL renderer string names a rasteriser that runs on the CPU (llvmpipe, softpipe, swrast).
bool IsSoftwareRasterizer(const std::string& glRenderer);

// A renderer for the window that suits the machine: SDL's accelerated one on a real GPU, its software one
// where OpenGL itself draws on the CPU (there the software renderer does the same work far cheaper).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace pellavan

#pragma once
#include <SDL.h>

#include <span>

#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/graphics_backend.h"

namespace pellavan {

// Coloured shapes drawn once into a picture that blends onto a frame exactly as the software renderer
// blends the shapes themselves: each pixel keeps the colour already multiplied by its alpha, and the
// frame's pixel keeps (255 - alpha) / 255 of itself, rounded down, as the renderer's blended fills do.

// The shapes' pixels within their bounds on the screen, which `bounds` is set to; ARGB, colour times alpha,
// and marked to blend. Nothing when the shapes cover no pixel of the screen.
SurfacePtr DrawShapesSurface(std::span<const ColouredShapes> shapes, SDL_Rect& bounds);

// Whether the surface is such a picture of shapes.
bool IsShapesSurface(SDL_Surface* surface);

// Blends the `source` part of a shapes picture onto `target` at `destination`, within the target's clip
// rectangle.
void BlendShapesSurface(SDL_Surface* shapes, const SDL_Rect& source, SDL_Surface* target,
                        const SDL_Rect& destination);

}  // namespace pellavan

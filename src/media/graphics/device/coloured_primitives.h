#pragma once
#include <SDL.h>

#include <span>
#include <vector>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

// An ARGB vertex colour as SDL takes it.
SDL_Color ToSdlColour(uint32_t argb);

// Draws untextured line lists or flat-shaded triangle strips, alpha-blended unless told otherwise, with
// `renderer`; `scratch` holds the triangles between calls.
void DrawColouredWith(SDL_Renderer* renderer, PrimitiveKind kind, std::span<const TransformedVertex> vertices,
                      std::vector<SDL_Vertex>& scratch, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

}  // namespace pellavan

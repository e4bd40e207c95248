/*
 * Turns ARGB vertex colours into SDL colours and draws untextured line lists or triangle strips
 * with an SDL renderer. Triangle strips are expanded into separate triangles in a caller-owned
 * scratch buffer so that each triangle can have its own flat colour.
 */
#include "media/graphics/device/coloured_primitives.h"

namespace pellavan {

SDL_Color ToSdlColour(uint32_t argb) {
    // The alpha byte is the top 8 bits of the ARGB value; each cast keeps only the low byte of the
    // shifted value.
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
}

void DrawColouredWith(SDL_Renderer* renderer, PrimitiveKind kind, std::span<const TransformedVertex> vertices,
                      std::vector<SDL_Vertex>& scratch, SDL_BlendMode blend) {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    if (kind == PrimitiveKind::LineList) {
        // Vertices pair up as (0,1), (2,3) and so on, and each line takes its first vertex's
        // colour. An odd last vertex is never drawn.
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            const SDL_Color c = ToSdlColour(vertices[i].diffuse);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderDrawLineF(renderer, vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y);
        }
        return;
    }
    // Flat shading: each triangle of the strip takes the colour of its first vertex.
    scratch.clear();
    // A strip of n vertices gives n - 2 triangles, each written as three vertices. For example, 5
    // vertices make 3 triangles and 9 scratch vertices; fewer than 3 vertices leave scratch empty,
    // and nothing is drawn.
    for (size_t i = 0; i + 2 < vertices.size(); ++i) {
        const SDL_Color colour = ToSdlColour(vertices[i].diffuse);
        for (size_t k = i; k < i + 3; ++k)
            scratch.push_back({{vertices[k].x, vertices[k].y}, colour, {0, 0}});
    }
    if (!scratch.empty())
        SDL_RenderGeometry(renderer, nullptr, scratch.data(), static_cast<int>(scratch.size()), nullptr, 0);
}

}  // namespace pellavan

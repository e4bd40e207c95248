#include "platform/sdl/form_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/font_finder.h"

namespace pellavan {

namespace {

void SetColour(SDL_Renderer* renderer, Colour colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
}

void FillSpan(SDL_Renderer* renderer, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_Rect span{x, y, width, height};
    SDL_RenderFillRect(renderer, &span);
}

// Fills with an opaque colour whatever blend mode the caller left set.
class OpaqueDrawing {
  public:
    explicit OpaqueDrawing(SDL_Renderer* renderer) : renderer_(renderer) {
        SDL_GetRenderDrawBlendMode(renderer_, &saved_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    ~OpaqueDrawing() { SDL_SetRenderDrawBlendMode(renderer_, saved_); }
    OpaqueDrawing(const OpaqueDrawing&) = delete;
    OpaqueDrawing& operator=(const OpaqueDrawing&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_BlendMode saved_ = SDL_BLENDMODE_NONE;
};

}  // namespace

void FillRoundedRect(SDL_Renderer* renderer, const SDL_Rect& rect, int radius, Colour colour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    OpaqueDrawing opaque(renderer);
    SetColour(renderer, colour);
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    for (int row = 0; row < r; ++row) {
        const double dy = r - (row + 0.5);
        const int inset = std::max(0, static_cast<int>(std::ceil(r - std::sqrt(r * r - dy * dy) - 0.5)));
        FillSpan(renderer, rect.x + inset, rect.y + row, rect.w - 2 * inset, 1);
        FillSpan(renderer, rect.x + inset, rect.y + rect.h - 1 - row, rect.w - 2 * inset, 1);
    }
    FillSpan(renderer, rect.x, rect.y + r, rect.w, rect.h - 2 * r);
}

void DrawShape(SDL_Renderer* renderer, const FormShape& shape) {
    if (!shape.visible || shape.width <= 0 || shape.height <= 0) return;
    const SDL_Rect outer{shape.x, shape.y, shape.width, shape.height};
    FillRoundedRect(renderer, outer, shape.cornerRadius, shape.border);
    const SDL_Rect inner{shape.x + 1, shape.y + 1, shape.width - 2, shape.height - 2};
    FillRoundedRect(renderer, inner, std::max(0, shape.cornerRadius - 1), shape.fill);
}

void DrawRaisedBevel(SDL_Renderer* renderer, const SDL_Rect& rect) {
    OpaqueDrawing opaque(renderer);
    const Colour light[kBevelWidth] = {kBevelOuterLight, kBevelInnerLight, kBevelFace};
    const Colour dark[kBevelWidth] = {kBevelOuterDark, kBevelInnerDark, kBevelFace};
    for (int ring = 0; ring < kBevelWidth; ++ring) {
        const int x = rect.x + ring, y = rect.y + ring;
        const int w = rect.w - 2 * ring, h = rect.h - 2 * ring;
        if (w <= 0 || h <= 0) break;
        // The dark edges own the top-right and bottom-left corner pixels, as on a classic raised frame.
        SetColour(renderer, light[ring]);
        FillSpan(renderer, x, y, w - 1, 1);
        FillSpan(renderer, x, y, 1, h - 1);
        SetColour(renderer, dark[ring]);
        FillSpan(renderer, x, y + h - 1, w, 1);
        FillSpan(renderer, x + w - 1, y, 1, h);
    }
}

void DrawLabel(SDL_Renderer* renderer, const FormLabel& label, FontCache& fonts) {
    if (label.text.empty() || label.width <= 0 || label.height <= 0) return;
    TTF_Font* font = fonts.Get(label.fontFamily, label.pointSize, label.bold);
    if (!font) return;
    // The game's text is single-byte; SDL_ttf's "Text" calls read it as Latin-1.
    const SDL_Color colour{label.colour.r, label.colour.g, label.colour.b, SDL_ALPHA_OPAQUE};
    SDL_Surface* surface = TTF_RenderText_Blended(font, label.text.c_str(), colour);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect box{label.x, label.y, label.width, label.height};
    SDL_Rect text{label.x, label.y, surface->w, surface->h};
    if (label.centred) text.x += (label.width - surface->w) / 2;
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Clip by cutting the source, so the renderer's own clip rectangle stays the caller's.
    SDL_Rect shown;
    if (SDL_IntersectRect(&box, &text, &shown)) {
        const SDL_Rect source{shown.x - text.x, shown.y - text.y, shown.w, shown.h};
        SDL_RenderCopy(renderer, texture, &source, &shown);
    }
    SDL_DestroyTexture(texture);
}

void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts) {
    {
        OpaqueDrawing opaque(renderer);
        SetColour(renderer, content.background);
        SDL_RenderClear(renderer);
    }
    for (const FormShape& shape : content.shapes) DrawShape(renderer, shape);
    for (const FormLabel& label : content.labels) DrawLabel(renderer, label, fonts);
    if (content.bevelBorder) DrawRaisedBevel(renderer, SDL_Rect{0, 0, content.width, content.height});
}

}  // namespace pellavan

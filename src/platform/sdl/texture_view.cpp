/*
 * Draws frames through a GPU renderer. Show skips a frame whose fingerprint and box match what is
 * already shown. Otherwise it uploads the frame into a streaming texture, clears to black only
 * when the box leaves part of the output uncovered, then copies the texture scaled into the box
 * and presents. Forget and ShowNothing clear current_, so the next Show always draws.
 */
#include "platform/sdl/texture_view.h"

#include "platform/sdl/letter_box.h"

namespace pellavan {

// After Abandon both pointers are null, so a lost display's objects are never destroyed here.
TextureView::~TextureView() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void TextureView::OutputSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void TextureView::Show(const FramePixels& frame, const SDL_Rect& box, const FrameChanges&) {
    if (!renderer_ || !frame.data) return;
    const uint64_t fingerprint = FingerprintOf(frame);
    if (current_ && fingerprint == fingerprint_ && SDL_RectEquals(&box, &box_)) return;
    // On a failed upload the fingerprint and box stay as they were, so the same frame is tried
    // again next time.
    if (!Upload(frame)) return;
    fingerprint_ = fingerprint;
    box_ = box;
    // Black shows only around a frame smaller than the window; a frame that fills it covers everything.
    int width = 0, height = 0;
    OutputSize(width, height);
    // For example, a 640x480 box at x 80 in an 800x480 output is cleared first, while an 800x480
    // box at 0,0 is not.
    if (box.x > 0 || box.y > 0 || box.w < width || box.h < height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
    }
    // Whole multiples stay sharp; other scales are smoothed.
    const bool whole = ScaledByWholeMultiple(box, frame.width, frame.height);
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, texture_, nullptr, &box);
    SDL_RenderPresent(renderer_);
    current_ = true;
}

bool TextureView::Upload(const FramePixels& frame) {
    // The texture is remade only when the frame's size changes. A failed creation leaves the sizes
    // at 0, so the next Upload tries again.
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        textureWidth_ = texture_ ? frame.width : 0;
        textureHeight_ = texture_ ? frame.height : 0;
    }
    return texture_ && SDL_UpdateTexture(texture_, nullptr, frame.data, frame.pitch) == 0;
}

void TextureView::ShowNothing() {
    current_ = false;
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace pellavan

#pragma once
#include <SDL.h>

#include "platform/sdl/window_view.h"

namespace pellavan {

// Frames drawn by a GPU renderer: uploaded into a texture and scaled there, only when they differ from
// the last one shown.
class TextureView final : public WindowView {
  public:
    explicit TextureView(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureView() override;
    TextureView(const TextureView&) = delete;
    TextureView& operator=(const TextureView&) = delete;

    void OutputSize(int& width, int& height) const override;
    void Show(const FramePixels& frame, const SDL_Rect& box, const FrameChanges& changes) override;
    void ShowNothing() override;
    void Forget() override { current_ = false; }
    void Abandon() override { renderer_ = nullptr, texture_ = nullptr; }

  private:
    bool Upload(const FramePixels& frame);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool current_ = false;  // the window shows the last frame, in box_
    SDL_Rect box_{};
    uint64_t fingerprint_ = 0;
};

}  // namespace pellavan

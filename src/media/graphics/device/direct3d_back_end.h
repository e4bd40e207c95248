#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/graphics_backend.h"
#include "platform/frame_source.h"

namespace pellavan {

// The software renderer and the 800 x 600 surface it draws into. Shared by the back-end and its
// textures, so a texture never outlives the renderer that made it.
class QuadDevice {
  public:
    static std::shared_ptr<QuadDevice> Create();
    ~QuadDevice();
    QuadDevice(const QuadDevice&) = delete;
    QuadDevice& operator=(const QuadDevice&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Target() const { return target_.get(); }

  private:
    QuadDevice() = default;
    SurfacePtr target_;
    SDL_Renderer* renderer_ = nullptr;
};

// A picture of the quad back-end: a texture whose alpha comes from a colour key.
class TexturePicture : public Picture {
  public:
    TexturePicture(std::string path, const Frame& pixels, uint32_t seeThrough,
                   std::shared_ptr<QuadDevice> device, SDL_Texture* texture)
        : Picture(std::move(path), pixels, seeThrough), device_(std::move(device)), texture_(texture) {}
    ~TexturePicture() override;

    SDL_Texture* Texture() const { return texture_; }
    const QuadDevice* Device() const { return device_.get(); }

  private:
    std::shared_ptr<QuadDevice> device_;  // declared first: it goes after the texture
    SDL_Texture* texture_;
};

// Direct3D: textured quads with alpha, additive point sprites and coloured primitives through SDL's
// software renderer on a plain surface, so no video driver is needed.
class Direct3DBackEnd final : public GraphicsBackEnd, public FrameSource {
  public:
    explicit Direct3DBackEnd(MediaContext& context);
    ~Direct3DBackEnd() override;

    BackEndKind Kind() const override { return BackEndKind::Direct3D; }
    // Makes the device and loads the 18 particle textures from the particle folder of the game.
    bool SetUpGraphics() override;
    uint32_t TransparentColour() const override;
    int32_t ApplyRenderStates() override;
    std::shared_ptr<Picture> LoadPicture(const std::string& path,
                                         const std::shared_ptr<Picture>& reload = nullptr) override;
    std::shared_ptr<Picture> LoadParticleTexture(const std::string& path) override;
    Frame ReadPictureColours(const Picture& picture) override;
    std::shared_ptr<Picture> ParticleTexture(const std::string& fileName) const override;
    bool BeginFrame() override;
    void DrawFrameRect(const Picture& picture, int tx, int ty, int w, int h, int x, int y) override;
    void DrawPointSprites(const Picture* texture, std::span<const TransformedVertex> points,
                          const PointSpriteStyle& style) override;
    void DrawColouredPrimitives(PrimitiveKind kind, std::span<const TransformedVertex> vertices) override;
    void DrawOverlay(const Frame& pixels, int x, int y) override;
    void EndFrame() override;
    void ReleaseGraphics() override;
    void CopyFrame(Frame& frame) override { CopyTo(frame); }
    // The device's target is the frame presented: the window reads it in place, a shot copies it.
    FramePixels Pixels() const override;
    void CopyTo(Frame& frame) const override;

  private:
    // A frame is cleared just before its first drawing, so a frame begun and never drawn nor ended
    // leaves the last one presented in place.
    void ClearIfPending();
    // A texture from the bitmap with alpha 0 exactly where the pixel is `key` (0x00RRGGBB).
    std::shared_ptr<Picture> MakeTexture(const std::string& path, uint32_t key, SDL_ScaleMode scale,
                                         bool quiet);
    const TexturePicture* Own(const Picture* picture) const;

    MediaContext& context_;
    std::shared_ptr<QuadDevice> device_;
    std::map<std::string, std::shared_ptr<Picture>> particles_;
    std::vector<SDL_Vertex> vertices_;  // reused by every draw
    std::vector<int> indices_;
    bool clearPending_ = false;
};

}  // namespace pellavan

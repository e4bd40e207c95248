#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "media/graphics/device/blit_composer.h"
#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/device/shared_pictures.h"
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
    // Whether the renderer draws into the target in software, where a plain blit is far cheaper than
    // textured geometry.
    bool Software() const { return software_; }

  private:
    QuadDevice() = default;
    SurfacePtr target_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

// A picture of the quad back-end: a texture whose alpha comes from a colour key. On a software device it is
// kept as a colour-keyed surface instead, blitted as it is, and made a texture only when first drawn as
// geometry.
class TexturePicture : public Picture {
  public:
    TexturePicture(std::string path, const Frame& pixels, uint32_t seeThrough,
                   std::shared_ptr<QuadDevice> device, SDL_Texture* texture)
        : Picture(std::move(path), pixels, seeThrough),
          device_(std::move(device)),
          texture_(texture, SDL_DestroyTexture) {}
    TexturePicture(std::string path, const Frame& pixels, std::optional<uint32_t> seeThrough,
                   std::shared_ptr<QuadDevice> device, SurfacePtr keyed, bool opaque)
        : Picture(std::move(path), pixels, seeThrough),
          device_(std::move(device)),
          keyed_(std::move(keyed)),
          content_(NextPictureContent()),
          opaque_(opaque) {}
    // Nothing when the texture cannot be made. A drawing listed for later holds the texture.
    const std::shared_ptr<SDL_Texture>& Texture() const;
    const QuadDevice* Device() const { return device_.get(); }
    // The colour-keyed surface, or nothing for a picture made a texture at once.
    const std::shared_ptr<SDL_Surface>& Keyed() const { return keyed_; }
    uint64_t Content() const { return content_; }
    // Whether the picture has no pixel of the transparent colour.
    bool Opaque() const { return opaque_; }

  private:
    std::shared_ptr<QuadDevice> device_;  // declared first: it goes after the texture
    std::shared_ptr<SDL_Surface> keyed_;
    uint64_t content_ = 0;
    bool opaque_ = false;
    mutable std::shared_ptr<SDL_Texture> texture_;
};

// Direct3D: textured quads with alpha, additive point sprites and coloured primitives through SDL's
// software renderer on a plain surface, so no video driver is needed. With a software renderer a frame rect
// whose pixels land one to one is a colour-keyed blit, composed only where the frame changed (BlitComposer),
// and shapes drawn once are a picture blended like one; geometry stays for what needs it (point sprites,
// coloured shapes and frame rects that stretch), listed among the blits over the pixels it may touch.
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
    // With a software renderer, a picture listed like any other: it blends as that renderer draws the
    // shapes. Nothing with another renderer, whose geometry may blend otherwise.
    DrawnShapes DrawShapesOnce(std::span<const ColouredShapes> shapes) override;
    void DrawOverlay(const Frame& pixels, int x, int y) override;
    void EndFrame() override;
    void ReleaseGraphics() override;
    void CopyFrame(Frame& frame) override;
    // The device's target is the frame presented: the window reads it in place, a shot copies it.
    FramePixels Pixels() const override;
    void CopyTo(Frame& frame) const override;

  private:
    // A frame is cleared just before its first drawing, so a frame begun and never drawn nor ended
    // leaves the last one presented in place.
    void ClearIfPending();
    // Before drawing with the renderer: the blits of the frame are drawn first.
    void BeforeGeometry();
    // After drawing with the renderer: its pixels are in the target before anything else draws there.
    void AfterGeometry();
    // Geometry that touches no pixel outside `bounds`: with blits, listed among them, so the frame is still
    // drawn only where it changed; otherwise drawn at once.
    void DrawGeometry(const SDL_Rect& bounds, std::function<void(SDL_Renderer*)> draw);
    // Draws the frame rect as a quad of geometry, listed with the blits.
    void DrawQuad(const TexturePicture& picture, int tx, int ty, int w, int h, int x, int y);
    // A texture from the bitmap with alpha 0 exactly where the pixel is `key` (0x00RRGGBB).
    std::shared_ptr<Picture> MakeTexture(const std::string& path, uint32_t key, SDL_ScaleMode scale,
                                         bool quiet);
    const TexturePicture* Own(const Picture* picture) const;
    // A picture of a software device: a colour-keyed surface in the target's format, shared by the loads of
    // one file that give the same pixels.
    std::shared_ptr<Picture> MakeKeyedPicture(const std::string& path);

    MediaContext& context_;
    std::shared_ptr<QuadDevice> device_;
    std::map<std::string, std::shared_ptr<Picture>> particles_;
    std::vector<SDL_Vertex> scratch_;  // reused by every draw of coloured primitives
    bool clearPending_ = false;
    bool blits_ = false;  // frame rects are blits through `composer_`
    BlitComposer composer_{true};
    SharedPictures<TexturePicture> keyedPictures_;
};

}  // namespace pellavan

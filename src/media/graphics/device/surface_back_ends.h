#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "media/graphics/device/blit_composer.h"
#include "media/graphics/device/blit_list.h"
#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/device/shared_pictures.h"
#include "media/graphics/graphics_backend.h"
#include "platform/frame_source.h"

namespace pellavan {

// A picture of the surface back-ends: a surface in the back buffer's own format, so that blits need no
// conversion. It is only ever blitted into the back buffer of the back-end that made it: SDL re-encodes an
// RLE surface whenever its blit destination changes.
class SurfacePicture : public Picture {
  public:
    SurfacePicture(std::string path, const Frame& pixels, std::optional<uint32_t> seeThrough,
                   SurfacePtr surface, uint64_t owner)
        : Picture(std::move(path), pixels, seeThrough),
          surface_(std::move(surface)),
          owner_(owner),
          content_(NextPictureContent()) {}

    SDL_Surface* Surface() const { return surface_.get(); }
    const std::shared_ptr<SDL_Surface>& SharedSurface() const { return surface_; }
    uint64_t Owner() const { return owner_; }
    // Tells this picture's pixels from any it had before, and from any other picture's.
    uint64_t Content() const { return content_; }
    // Copies a bitmap of the same size into the existing surface.
    bool Refill(LoadedBitmap& bitmap);

  private:
    std::shared_ptr<SDL_Surface> surface_;
    uint64_t owner_;
    uint64_t content_;
};

// DirectDraw and GDI: frames are composed by blits into an 800 x 600 surface. DirectDraw leaves out the
// pixels of the transparent colour (an RLE colour key); GDI copies them like any other colour.
// A frame is drawn only where it differs from the last one (BlitComposer); a frame like the last one is
// neither drawn nor presented again. A frame with coloured shapes is drawn whole, as it comes. Loads of one
// file that give the same pixels share one picture.
class SurfaceBackEnd : public GraphicsBackEnd, public FrameSource {
  public:
    ~SurfaceBackEnd() override;
    BackEndKind Kind() const override { return kind_; }
    uint32_t TransparentColour() const override { return transparent_; }
    int32_t ApplyRenderStates() override { return 0; }
    std::shared_ptr<Picture> LoadPicture(const std::string& path,
                                         const std::shared_ptr<Picture>& reload = nullptr) override;
    std::shared_ptr<Picture> LoadParticleTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Picture> ParticleTexture(const std::string&) const override { return nullptr; }
    bool BeginFrame() override;
    void DrawFrameRect(const Picture& picture, int tx, int ty, int w, int h, int x, int y) override;
    void DrawPointSprites(const Picture*, std::span<const TransformedVertex>,
                          const PointSpriteStyle&) override {}
    // Drawn into the back buffer by a software renderer of its own, so lines and translucent fills look as
    // they do with Direct3D.
    void DrawColouredPrimitives(PrimitiveKind kind, std::span<const TransformedVertex> vertices) override;
    // A picture listed like any other, so a frame with it can be left as it is or drawn only where it
    // changed.
    DrawnShapes DrawShapesOnce(std::span<const ColouredShapes> shapes) override;
    void DrawOverlay(const Frame& pixels, int x, int y) override;
    void EndFrame() override;
    void ReleaseGraphics() override;
    void CopyFrame(Frame& frame) override;
    // The back buffer is the frame presented: the window reads it in place, a shot copies it.
    FramePixels Pixels() const override;
    void CopyTo(Frame& frame) const override;
    // A frame drawn only where it differs from the last one says where that is.
    FrameChange Change() const override;
    void CopyAreasTo(Frame& frame, std::span<const FrameArea> areas) const override;
    Frame ReadPictureColours(const Picture& picture) override;

    // The back buffer, for those who measure it (nothing before set-up).
    SDL_Surface* BackBuffer() const { return backBuffer_.get(); }

  protected:
    // `displayDepths`: the colour depths at which the display offers 800 x 600.
    SurfaceBackEnd(MediaContext& context, BackEndKind kind, std::vector<int> displayDepths);
    bool DisplayOffers(int depth) const;
    bool MakeBackBuffer(uint32_t format);
    // Makes the picture's surface from the loaded bitmap; nothing on failure.
    SurfacePtr MakePictureSurface(SDL_Surface* bitmap) const;
    // Gives a surface in the back buffer's format what this back-end's pictures carry (colour key,
    // blending).
    virtual void KeepAsPicture(SDL_Surface* surface) const = 0;
    // Whether the game reads the pixels of this back-end's pictures (hit tests, bitmaps).
    virtual bool ReadsPicturePixels() const = 0;

    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    MediaContext& context_;
    SurfacePtr backBuffer_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;  // made on first use, goes before the buffer
    std::vector<SDL_Vertex> scratch_;
    uint32_t transparent_ = 0;

  private:
    BlitComposer composer_{false};
    uint64_t frameNumber_ = 0;  // of the frame presented last
    uint64_t frameAfter_ = 0;   // the frame it was drawn over, when drawn only where it changed
    std::vector<FrameArea> changedAreas_;
    SharedPictures<SurfacePicture> shared_;
    BackEndKind kind_;
    std::vector<int> displayDepths_;
    uint64_t id_;
};

class DirectDrawBackEnd final : public SurfaceBackEnd {
  public:
    explicit DirectDrawBackEnd(MediaContext& context, std::vector<int> displayDepths = {32, 16})
        : SurfaceBackEnd(context, BackEndKind::DirectDraw, std::move(displayDepths)) {}
    // Full screen takes the colour depth of the settings (32 bits: XRGB8888, 16 bits: RGB565), 16 bits
    // lower when the display refuses it; a window keeps the desktop's 32 bits. TransparentColour is
    // RGB(200, 200, 200) in the back buffer's format.
    bool SetUpGraphics() override;

  protected:
    void KeepAsPicture(SDL_Surface* surface) const override;
    bool ReadsPicturePixels() const override { return false; }
};

class GdiBackEnd final : public SurfaceBackEnd {
  public:
    explicit GdiBackEnd(MediaContext& context, std::vector<int> displayDepths = {32, 16})
        : SurfaceBackEnd(context, BackEndKind::Gdi, std::move(displayDepths)) {}
    // Needs an 800 x 600 mode at 32 or 16 bits; composes in the desktop's 32 bits; TransparentColour 0.
    bool SetUpGraphics() override;

  protected:
    void KeepAsPicture(SDL_Surface* surface) const override;
    bool ReadsPicturePixels() const override { return true; }
};

// Each back-end gets its own number, which its pictures carry.
uint64_t NextBackEndId();

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "media/graphics/hit_mask.h"
#include "platform/frame.h"

namespace pellavan {

class MediaContext;
class Picture;

// Everything the game shows is one picture of this size.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

enum class BackEndKind { DirectDraw, Gdi, Direct3D };

// "directdraw", "gdi" or "direct3d": the names of --backend and of the dump.
const char* BackEndName(BackEndKind kind);

// What a back-end can do. Above the media layer the game asks these, never which back-end runs.
struct DrawingCapabilities {
    // Textured quads with alpha: objects draw through their quad refresh, and an animation's directive
    // names an effect instead of a path file.
    bool quads = false;
    // Point sprites, coloured primitives and particle textures: the special effects and the fireworks.
    bool particles = false;
    // Frames are blitted with the see-through colour left out.
    bool seeThroughBlits = false;
    // Pictures keep a hit mask of their pixels for hit tests.
    bool readablePixels = false;
};

DrawingCapabilities CapabilitiesOf(BackEndKind kind);

// The pre-transformed vertex of quads, point sprites and coloured primitives: screen x and y, z, rhw,
// an ARGB colour and texture coordinates in 0..1. Laid out as the 28-byte flexible vertex format 324.
struct TransformedVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    uint32_t diffuse = 0xFFFFFFFF;
    float tu = 0;
    float tv = 0;
};
static_assert(sizeof(TransformedVertex) == 28, "the vertex is 28 bytes, as the drawing code strides it");
constexpr uint32_t kTransformedVertexFormat = 324;  // XYZRHW + DIFFUSE + TEX1

// Kinds of DrawColouredPrimitives, numbered as the primitive types they stand for.
enum class PrimitiveKind { LineList = 2, TriangleStrip = 5 };

// One list of coloured primitives, as DrawColouredPrimitives takes it.
struct ColouredShapes {
    PrimitiveKind kind = PrimitiveKind::LineList;
    std::vector<TransformedVertex> vertices;
};

// Coloured primitives drawn once into a picture of their own, which lies at (x, y) on the screen.
struct DrawnShapes {
    std::shared_ptr<Picture> picture;
    int x = 0;
    int y = 0;
};

// How point sprites are blended onto the frame.
enum class SpriteBlend {
    Additive,  // source colour x source alpha added to the frame: the particle effects
    Alpha,     // source over the frame by its alpha
};

// The render states a particle effect sets before drawing its points. Without scaling every point is a
// square of `size` pixels (at least `minimumSize`), centred on its vertex.
struct PointSpriteStyle {
    float size = 10.0f;
    float minimumSize = 0.0f;
    bool scaleEnabled = false;
    float scaleA = 0.0f;
    float scaleB = 0.0f;
    float scaleC = 1.0f;
    SpriteBlend blend = SpriteBlend::Additive;
};

// What a GDI pixel read gives where there is no readable pixel: never equal to any transparent colour.
constexpr uint32_t kUnreadablePixel = 0xFFFFFFFF;

// A picture made by a back-end from a bitmap file: a sprite sheet ready to draw, or a particle texture.
// Besides whatever the back-end draws from, it keeps a hit mask of the file's pixels where the back-end
// reads pixels, so hit tests never read a drawing surface (an RLE surface would be decoded for every read).
class Picture {
  public:
    virtual ~Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The bitmap file's own size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The path it was loaded from, as the game named it.
    const std::string& Path() const { return path_; }
    // Whether a GDI pixel read at (x, y) would give the see-through colour. Never outside the picture, nor
    // where the back-end keeps no mask: such a read gives kUnreadablePixel.
    bool SeeThroughAt(int x, int y) const { return mask_.SeeThrough(x, y); }
    // Whether the picture keeps a hit mask at all.
    bool KeepsHitMask() const { return !mask_.Empty(); }

  protected:
    // With `seeThrough` (a colour reference), a mask of the pixels of that colour is kept; without, only
    // the size of `pixels`.
    Picture(std::string path, const Frame& pixels, std::optional<uint32_t> seeThrough)
        : path_(std::move(path)), width_(pixels.width), height_(pixels.height), seeThrough_(seeThrough) {
        ReplacePixels(pixels);
    }
    void ReplacePixels(const Frame& pixels) {
        if (seeThrough_) mask_ = HitMask(pixels, *seeThrough_);
    }

  private:
    std::string path_;
    int width_, height_;
    std::optional<uint32_t> seeThrough_;
    HitMask mask_;
};

// The drawing interface of the game. Exactly one back-end is set up at start-up and serves the whole run;
// nothing outside the back-ends sees how it draws. Every frame is composed in an 800 x 600 back buffer.
class GraphicsBackEnd {
  public:
    virtual ~GraphicsBackEnd() = default;

    virtual BackEndKind Kind() const = 0;
    DrawingCapabilities Capabilities() const { return CapabilitiesOf(Kind()); }

    // Makes the back buffer (and, for Direct3D, the device). False when this back-end cannot run; calling
    // it again after a failure is the back-end's one retry (the reference device of Direct3D).
    virtual bool SetUpGraphics() = 0;
    // The pixel value that means "transparent" here (TransparentColour), valid after SetUpGraphics.
    virtual uint32_t TransparentColour() const = 0;
    // The fixed blend and texture states of the quad back-end: 0, or 0x8876086C when a state failed.
    virtual int32_t ApplyRenderStates() = 0;

    // A drawable picture from a bitmap file (a Windows path below the game folder or a disk path), with
    // RGB(200, 200, 200) transparent where the back-end honours transparency. Nothing when the file is
    // missing or no bitmap. With `reload`, the file is copied again into that picture, which is returned;
    // if that cannot be done a fresh picture is made instead.
    virtual std::shared_ptr<Picture> LoadPicture(const std::string& path,
                                                 const std::shared_ptr<Picture>& reload = nullptr) = 0;
    // The colours of a picture this back-end made, read from its file again: 0x00RRGGBB, rows top to
    // bottom. Empty where the back-end reads no pixels (DirectDraw) or the file cannot be read now.
    virtual Frame ReadPictureColours(const Picture& /*picture*/) { return {}; }
    // A particle texture, black transparent; only the quad back-end makes them.
    virtual std::shared_ptr<Picture> LoadParticleTexture(const std::string& path) = 0;
    // One of the particle textures loaded at set-up, by its file name exactly ("sunParticle.bmp" and
    // "sunparticle.bmp" are two textures); nothing in the other back-ends or when the file was missing.
    virtual std::shared_ptr<Picture> ParticleTexture(const std::string& fileName) const = 0;

    // Starts a frame; false means skip this tick.
    virtual bool BeginFrame() = 0;
    // Draws the w x h rectangle at (tx, ty) of the picture with its top-left corner at (x, y), clipped to
    // the screen: a frame partly off the screen shows the matching part of the picture, never squeezed.
    virtual void DrawFrameRect(const Picture& picture, int tx, int ty, int w, int h, int x, int y) = 0;
    // Screen-space points drawn as textured squares (the quad back-end only).
    virtual void DrawPointSprites(const Picture* texture, std::span<const TransformedVertex> points,
                                  const PointSpriteStyle& style) = 0;
    // Untextured triangle strips or line lists in their vertex colours, alpha-blended (the quad back-end
    // only). The span holds the vertices, not the primitives.
    virtual void DrawColouredPrimitives(PrimitiveKind kind, std::span<const TransformedVertex> vertices) = 0;
    // The shapes drawn once into a picture that DrawFrameRect blends onto a frame exactly as drawing the
    // shapes in order with DrawColouredPrimitives would, but as cheaply as any picture. Translucent shapes
    // must be rectangles of one colour (a strip of two triangles), and wherever shapes overlap the later
    // must be opaque. Nothing where the back-end keeps no such pictures: the caller then draws the shapes.
    virtual DrawnShapes DrawShapesOnce(std::span<const ColouredShapes> /*shapes*/) { return {}; }
    // Copies a plain picture in memory onto the frame at (x, y), every pixel opaque, clipped to the screen:
    // what the game lays over its own pictures (the caption band). A back-end without it shows nothing.
    virtual void DrawOverlay(const Frame& /*pixels*/, int /*x*/, int /*y*/) {}
    // Puts the finished frame on the main window.
    virtual void EndFrame() = 0;
    // Lets go of the back buffer and device; drawing afterwards does nothing.
    virtual void ReleaseGraphics() = 0;

    // The back buffer as it stands, 800 x 600, 0x00RRGGBB: what EndFrame presents and a shot saves.
    virtual void CopyFrame(Frame& frame) = 0;
};

// Makes a back-end of the given kind for the game; the app supplies the SDL one.
using BackEndFactory = std::function<std::unique_ptr<GraphicsBackEnd>(BackEndKind, MediaContext&)>;

}  // namespace pellavan

/*
 * Implements the Direct3D graphics back-end on SDL's software renderer, which draws into an
 * offscreen surface that the system presents as a frame source. When the renderer really is
 * software, frame rects that land one to one become colour-keyed blits for the composer. Anything
 * else becomes a geometry closure listed among those blits with its bounds, so only changed areas
 * are redrawn. Without that mode, geometry draws at once, and a pending clear runs before the
 * first drawing of a frame. Pictures count as this back-end's only while they hold the current
 * device; ReleaseGraphics drops the device, so older pictures are no longer owned.
 */
#include "media/graphics/device/direct3d_back_end.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "media/graphics/device/coloured_primitives.h"
#include "media/graphics/device/geometry_bounds.h"
#include "media/graphics/device/shapes_picture.h"
#include "media/graphics/frame_geometry.h"
#include "media/media_context.h"
#include "text/data_file_reader.h"

namespace pellavan {

namespace {

// Error result of ApplyRenderStates when there is no device or SDL refuses the blend mode.
constexpr int32_t kInvalidCall = static_cast<int32_t>(0x8876086C);

// Every blend other than Additive alpha-blends.
SDL_BlendMode ToBlendMode(SpriteBlend blend) {
    return blend == SpriteBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Geometry listed to be drawn later. The device is held, and goes after the textures that `draw` holds.
struct ListedGeometry {
    std::shared_ptr<QuadDevice> device;
    std::function<void(SDL_Renderer*)> draw;

    // Flushing puts the geometry's pixels in the target before the composer blits anything after
    // it.
    void operator()() const {
        draw(device->Renderer());
        SDL_RenderFlush(device->Renderer());
    }
};

}  // namespace

// Returns null when either the target or the renderer cannot be made. The partly built device is
// then destroyed, and its destructor skips a null renderer.
std::shared_ptr<QuadDevice> QuadDevice::Create() {
    std::shared_ptr<QuadDevice> device(new QuadDevice());
    device->target_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, SDL_PIXELFORMAT_XRGB8888));
    if (!device->target_) return nullptr;
    device->renderer_ = SDL_CreateSoftwareRenderer(device->target_.get());
    if (!device->renderer_) return nullptr;
    SDL_RendererInfo info{};
    // If SDL cannot report the renderer's flags, the device counts as not software and every
    // picture goes through textures.
    device->software_ =
        SDL_GetRendererInfo(device->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return device;
}

QuadDevice::~QuadDevice() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Builds the texture lazily from the keyed surface on first call and caches it. When there is no
// keyed surface, or the texture cannot be made, this returns an empty pointer; a failed build is
// tried again on the next call.
const std::shared_ptr<SDL_Texture>& TexturePicture::Texture() const {
    if (texture_ || !keyed_) return texture_;
    // The colour key becomes alpha 0, every other pixel opaque.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(device_->Renderer(), keyed_.get());
    if (!texture) return texture_;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest scaling keeps keyed pictures sharp, since they are meant to map texel to pixel.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    texture_.reset(texture, SDL_DestroyTexture);
    return texture_;
}

Direct3DBackEnd::Direct3DBackEnd(MediaContext& context) : context_(context) {}

Direct3DBackEnd::~Direct3DBackEnd() {
    // Stops the system from reading this object's target after it is gone.
    context_.system.ReleaseFrameSource(*this);
}

// An existing device is kept, so calling this again only redoes the composer target, render states
// and particle loads. Blits are used only on a software device.
bool Direct3DBackEnd::SetUpGraphics() {
    if (!device_) device_ = QuadDevice::Create();
    if (!device_) return false;
    blits_ = device_->Software();
    composer_.SetTarget(device_->Target());
    ApplyRenderStates();
    int missing = 0;
    for (const char* file : kParticleTextureFiles) {
        // Particle textures are keyed on black with linear scaling and load quietly. Failures are
        // counted into one warning, and setup still succeeds.
        auto texture =
            MakeTexture(context_.GamePath + kParticleFolder + file, 0x000000, SDL_ScaleModeLinear, true);
        if (texture) {
            particles_[file] = std::move(texture);
        } else {
            ++missing;
        }
    }
    if (missing > 0) {
        WarnData(context_, context_.GamePath + kParticleFolder,
                 std::to_string(missing) +
                     " of the particle textures could not be loaded; their effects draw nothing");
    }
    return true;
}

uint32_t Direct3DBackEnd::TransparentColour() const {
    return kDesignerTransparent;
}

int32_t Direct3DBackEnd::ApplyRenderStates() {
    if (!device_) return kInvalidCall;
    return SDL_SetRenderDrawBlendMode(device_->Renderer(), SDL_BLENDMODE_BLEND) == 0 ? 0 : kInvalidCall;
}

// Loads the bitmap and writes it into an ARGB surface whose alpha marks the key. Returns null when
// there is no device, the file fails to load, or the surface or texture cannot be made; only the
// texture failure is reported, and only when not quiet. The picture records the key with red and
// blue swapped as its see-through colour.
std::shared_ptr<Picture> Direct3DBackEnd::MakeTexture(const std::string& path, uint32_t key,
                                                      SDL_ScaleMode scale, bool quiet) {
    if (!device_) return nullptr;
    auto bitmap = LoadBitmapFile(context_, path, quiet);
    if (!bitmap) return nullptr;
    const Frame& pixels = bitmap->pixels;
    SurfacePtr keyed(
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 0, SDL_PIXELFORMAT_ARGB8888));
    if (!keyed) return nullptr;
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(keyed->pixels) +
                                                static_cast<size_t>(y) * keyed->pitch);
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t rgb = pixels.At(x, y);
            // With key 0x000000, a black pixel stays 0x00000000 (transparent), while 0x102030
            // becomes 0xFF102030 (opaque).
            row[x] = rgb == key ? rgb : (rgb | 0xFF000000u);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(device_->Renderer(), keyed.get());
    if (!texture) {
        if (!quiet)
            WarnData(context_, path, std::string("cannot make a texture of the picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scale);
    return std::make_shared<TexturePicture>(path, pixels, SwapRedAndBlue(key), device_, texture);
}

// A reload picture that this device owns is returned as it is. Other pictures, including those
// from a released device, are loaded afresh: keyed surfaces on a software device, otherwise
// textures keyed on the designer's transparent colour.
std::shared_ptr<Picture> Direct3DBackEnd::LoadPicture(const std::string& path,
                                                      const std::shared_ptr<Picture>& reload) {
    // Textures survive whatever made a surface picture need its reload.
    if (reload && Own(reload.get())) return reload;
    if (blits_) return MakeKeyedPicture(path);
    return MakeTexture(path, kDesignerTransparent, SDL_ScaleModeNearest, false);
}

Frame Direct3DBackEnd::ReadPictureColours(const Picture& picture) {
    // Pictures of other back-ends or devices, and files that no longer load, give an empty frame.
    // Colours are read again from the file, not from the texture.
    if (!Own(&picture)) return {};
    auto bitmap = LoadBitmapFile(context_, picture.Path(), true);
    return bitmap ? std::move(bitmap->pixels) : Frame{};
}

std::shared_ptr<Picture> Direct3DBackEnd::LoadParticleTexture(const std::string& path) {
    return MakeTexture(path, 0x000000, SDL_ScaleModeLinear, false);
}

std::shared_ptr<Picture> Direct3DBackEnd::ParticleTexture(const std::string& fileName) const {
    auto found = particles_.find(fileName);
    // Unknown names and particles that failed to load give null.
    return found == particles_.end() ? nullptr : found->second;
}

const TexturePicture* Direct3DBackEnd::Own(const Picture* picture) const {
    const auto* own = dynamic_cast<const TexturePicture*>(picture);
    // Ownership needs both the concrete type and the current device, so pictures surviving a
    // ReleaseGraphics are rejected.
    return own && device_ && own->Device() == device_.get() ? own : nullptr;
}

// Loads of the same path with the same pixel fingerprint share one picture. Otherwise the bitmap
// is converted to the target's pixel format, keyed on the designer colour and run-length encoded
// for fast keyed blits. Returns null if the load or conversion fails.
std::shared_ptr<Picture> Direct3DBackEnd::MakeKeyedPicture(const std::string& path) {
    auto bitmap = LoadBitmapFile(context_, path);
    if (!bitmap) return nullptr;
    const Frame& frame = bitmap->pixels;
    const uint64_t fingerprint =
        FingerprintOf(FramePixels{frame.pixels.data(), frame.width, frame.height, frame.width * 4});
    if (auto loaded = keyedPictures_.Find(path, fingerprint)) return loaded;
    SurfacePtr view = ViewOfFrame(bitmap->pixels);
    SurfacePtr keyed = view ? ConvertSurface(view.get(), device_->Target()->format->format) : nullptr;
    if (!keyed) return nullptr;
    // The view is only needed as the conversion source.
    view.reset();
    SDL_SetColorKey(keyed.get(), SDL_TRUE, kDesignerTransparent);
    SDL_SetSurfaceRLE(keyed.get(), 1);
    const auto& pixels = bitmap->pixels.pixels;
    // Opaque only when no pixel equals the transparent colour; the composer receives this flag
    // with each blit.
    const bool opaque = std::find(pixels.begin(), pixels.end(), kDesignerTransparent) == pixels.end();
    auto picture = std::make_shared<TexturePicture>(
        path, bitmap->pixels, SwapRedAndBlue(kDesignerTransparent), device_, std::move(keyed), opaque);
    keyedPictures_.Keep(path, fingerprint, picture);
    return picture;
}

bool Direct3DBackEnd::BeginFrame() {
    if (!device_) return false;
    // Without blits, the clear waits until the first drawing, so a frame that is never drawn keeps
    // the last picture.
    if (blits_) {
        composer_.Begin();
    } else {
        clearPending_ = true;
    }
    return true;
}

void Direct3DBackEnd::BeforeGeometry() {
    if (blits_) {
        composer_.DrawAsItComes();
    } else {
        ClearIfPending();
    }
}

void Direct3DBackEnd::AfterGeometry() {
    if (blits_ && device_) SDL_RenderFlush(device_->Renderer());
}

void Direct3DBackEnd::ClearIfPending() {
    if (!clearPending_ || !device_) return;
    clearPending_ = false;
    SDL_Renderer* renderer = device_->Renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
}

// Pictures not owned by this device draw nothing. On a software device, a keyed picture whose
// clipped source lies inside it becomes a blit of the same size. Everything else is drawn as a
// textured quad, which also happens on non-software devices.
void Direct3DBackEnd::DrawFrameRect(const Picture& picture, int tx, int ty, int w, int h, int x, int y) {
    const TexturePicture* own = Own(&picture);
    if (blits_) {
        if (!own) return;
        const auto rects = ClipFrameRect(tx, ty, w, h, x, y);
        // Nothing is drawn when clipping leaves no visible part.
        if (!rects) return;
        // A source inside the picture lands one texel to one pixel, as a blit does; a quad reaching past
        // the picture stretches it over the quad. A picture of shapes is never stretched: its pixels hold
        // their colour times their alpha, which no texture blends as they are meant.
        const bool inside = rects->srcX >= 0 && rects->srcY >= 0 &&
                            int64_t{rects->srcX} + rects->width <= own->Width() &&
                            int64_t{rects->srcY} + rects->height <= own->Height();
        if (own->Keyed() && (inside || IsShapesSurface(own->Keyed().get()))) {
            composer_.Add(Blit{
                own->Keyed(), own->Content(), SDL_Rect{rects->srcX, rects->srcY, rects->width, rects->height},
                SDL_Rect{rects->dstX, rects->dstY, rects->width, rects->height}, own->Opaque()});
            return;
        }
        DrawQuad(*own, tx, ty, w, h, x, y);
        return;
    }
    if (own) DrawQuad(*own, tx, ty, w, h, x, y);
}

// In blit mode the closure is wrapped, with the device, into a blit that covers `bounds`, and it
// runs when the composer reaches that place in the frame's order.
void Direct3DBackEnd::DrawGeometry(const SDL_Rect& bounds, std::function<void(SDL_Renderer*)> draw) {
    if (!device_) return;
    if (!blits_) {
        ClearIfPending();
        draw(device_->Renderer());
        return;
    }
    Blit blit;
    // A new content number means this entry never equals one from an earlier frame, so its bounds
    // are always marked as changed.
    blit.content = NextPictureContent();
    blit.destination = bounds;
    blit.drawing = std::make_shared<const std::function<void()>>(ListedGeometry{device_, std::move(draw)});
    composer_.Add(std::move(blit));
}

void Direct3DBackEnd::DrawQuad(const TexturePicture& picture, int tx, int ty, int w, int h, int x, int y) {
    // The closure copies this texture pointer, so a drawing listed for later keeps the texture
    // alive.
    std::shared_ptr<SDL_Texture> texture = picture.Texture();
    if (!texture) return;
    const auto quad = BuildFrameQuad(tx, ty, w, h, x, y, picture.Width(), picture.Height());
    if (!quad) return;
    // The corners sit half a pixel in, on pixel centres; the software renderer covers whole pixels, so each
    // corner goes to the pixel it lies in. It also truncates u x width to a texel: a quarter texel in keeps
    // float rounding from landing one texel short of the one the coordinates name.
    const float nudgeU = 0.25f / static_cast<float>(picture.Width());
    const float nudgeV = 0.25f / static_cast<float>(picture.Height());
    std::array<SDL_Vertex, 4> corners;
    GeometryBounds bounds;
    for (int i = 0; i < 4; ++i) {
        const TransformedVertex& v = (*quad)[i];
        // Floored corners also make the bounds given to the composer whole pixels.
        corners[i] = SDL_Vertex{SDL_FPoint{std::floor(v.x), std::floor(v.y)}, ToSdlColour(v.diffuse),
                                SDL_FPoint{std::min(1.0f, v.tu + nudgeU), std::min(1.0f, v.tv + nudgeV)}};
        bounds.Add(corners[i].position.x, corners[i].position.y);
    }
    DrawGeometry(bounds.Rect(), [texture, corners](SDL_Renderer* renderer) {
        // Six indices form the quad's two triangles, which share the edge between corners 1 and 2.
        static const int kStrip[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer, texture.get(), corners.data(), 4, kStrip, 6);
    });
}

// A null texture draws plain coloured squares; a texture from another back-end or device draws
// nothing. Each point becomes a square of `size` pixels centred on it, with texture coordinates 0
// to 1.
void Direct3DBackEnd::DrawPointSprites(const Picture* texture, std::span<const TransformedVertex> points,
                                       const PointSpriteStyle& style) {
    if (!device_ || points.empty()) return;
    const TexturePicture* own = texture ? Own(texture) : nullptr;
    if (texture && !own) return;
    float size = style.size;
    if (style.scaleEnabled) {
        // Screen-space points sit at eye distance 1.
        const float divisor = style.scaleA + style.scaleB + style.scaleC;
        if (divisor > 0) size *= std::sqrt(1.0f / divisor);
    }
    size = std::max(size, style.minimumSize);
    // The negated test also rejects a NaN size, which a plain size <= 0 would let through.
    if (!(size > 0)) return;
    const float half = size / 2;
    std::shared_ptr<SDL_Texture> drawn = own ? own->Texture() : nullptr;
    if (own && !drawn) return;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(points.size() * 4);
    indices.reserve(points.size() * 6);
    GeometryBounds bounds;
    for (const TransformedVertex& point : points) {
        const SDL_Color colour = ToSdlColour(point.diffuse);
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{point.x - half, point.y - half}, colour, {0, 0}});
        vertices.push_back({{point.x + half, point.y - half}, colour, {1, 0}});
        vertices.push_back({{point.x - half, point.y + half}, colour, {0, 1}});
        vertices.push_back({{point.x + half, point.y + half}, colour, {1, 1}});
        for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(first + corner);
        bounds.Add(point.x - half, point.y - half);
        bounds.Add(point.x + half, point.y + half);
    }
    const SDL_BlendMode mode = ToBlendMode(style.blend);
    // Vertices and indices move into the closure because the drawing may run after this call
    // returns.
    DrawGeometry(bounds.Rect(), [drawn, mode, vertices = std::move(vertices),
                                 indices = std::move(indices)](SDL_Renderer* renderer) {
        if (drawn) {
            SDL_SetTextureBlendMode(drawn.get(), mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, drawn.get(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        // Untextured sprites change the renderer's blend mode, so it is set back to alpha blending
        // for later draws.
        if (!drawn) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    });
}

void Direct3DBackEnd::DrawColouredPrimitives(PrimitiveKind kind,
                                             std::span<const TransformedVertex> vertices) {
    GeometryBounds bounds;
    for (const TransformedVertex& v : vertices) bounds.Add(v.x, v.y);
    // The vertices are copied because the caller's span may not outlive a listed drawing. The
    // closure uses this back-end's scratch buffer when it runs.
    DrawGeometry(bounds.Rect(),
                 [this, kind, shapes = std::vector(vertices.begin(), vertices.end())](
                     SDL_Renderer* renderer) { DrawColouredWith(renderer, kind, shapes, scratch_); });
}

// The shapes become a surface positioned at `bounds`. The picture has no path, a blank frame of
// the bounds' size and no transparent colour, and it is never marked opaque.
DrawnShapes Direct3DBackEnd::DrawShapesOnce(std::span<const ColouredShapes> shapes) {
    if (!blits_) return {};
    SDL_Rect bounds{};
    SurfacePtr surface = DrawShapesSurface(shapes, bounds);
    if (!surface) return {};
    return {std::make_shared<TexturePicture>("", Frame(bounds.w, bounds.h), std::nullopt, device_,
                                             std::move(surface), false),
            bounds.x, bounds.y};
}

// Listed blits are drawn first so the overlay lands above them. Its pixels then replace the
// target's unblended, and the temporary texture is destroyed once copied.
void Direct3DBackEnd::DrawOverlay(const Frame& pixels, int x, int y) {
    BeforeGeometry();
    if (!device_) return;
    // The view only ever gives its pixels.
    SurfacePtr view = ViewOfFrame(const_cast<Frame&>(pixels));
    SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(device_->Renderer(), view.get()) : nullptr;
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect destination{x, y, pixels.width, pixels.height};
    SDL_RenderCopy(device_->Renderer(), texture, nullptr, &destination);
    SDL_DestroyTexture(texture);
    AfterGeometry();
}

void Direct3DBackEnd::EndFrame() {
    if (!device_) return;
    // When the composer reports that it presented the frame itself, nothing more is done here.
    // Otherwise a frame with no drawing still clears to black before it is presented.
    if (blits_ && !composer_.End()) return;  // the frame presented already
    ClearIfPending();
    context_.system.PresentFrame(static_cast<const FrameSource&>(*this));
}

void Direct3DBackEnd::ReleaseGraphics() {
    // The system stops reading the target before the device goes. Pictures still holding the
    // device keep it alive, but Own rejects them from then on.
    context_.system.ReleaseFrameSource(*this);
    clearPending_ = false;
    composer_.SetTarget(nullptr);
    blits_ = false;
    particles_.clear();
    device_.reset();
}

void Direct3DBackEnd::CopyFrame(Frame& frame) {
    // Drawn without ending the frame (a window's picture made on the target): what is listed is drawn.
    if (blits_ && composer_.HasListed()) composer_.DrawAsItComes();
    CopyTo(frame);
}

// Pixels are exposed in place only when the target is XRGB8888, which Create always makes it;
// otherwise the view is empty.
FramePixels Direct3DBackEnd::Pixels() const {
    if (!device_) return {};
    SDL_RenderFlush(device_->Renderer());
    const SDL_Surface* target = device_->Target();
    if (target->format->format != SDL_PIXELFORMAT_XRGB8888) return {};
    return {target->pixels, target->w, target->h, target->pitch};
}

void Direct3DBackEnd::CopyTo(Frame& frame) const {
    // With no device, the copy is a blank frame of screen size.
    if (!device_) {
        frame = Frame(kScreenWidth, kScreenHeight);
        return;
    }
    SDL_RenderFlush(device_->Renderer());
    SurfaceToFrame(device_->Target(), frame);
}

}  // namespace pellavan

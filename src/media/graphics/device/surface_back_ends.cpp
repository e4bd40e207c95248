/*
 * Implements the DirectDraw and GDI back-ends, which compose each frame by blitting pictures into
 * a screen-sized back buffer and hand that buffer to the system as a frame source. SetUpGraphics
 * picks a depth and makes the back buffer. LoadPicture decodes bitmaps into surfaces in the back
 * buffer's format, shared by path and pixel fingerprint. BeginFrame, DrawFrameRect and EndFrame
 * list blits with the composer; EndFrame presents only when the composer reports a drawn frame,
 * and records which areas changed. The two kinds differ in the depths they accept, their
 * transparent colour, and how their pictures blit.
 */
#include "media/graphics/device/surface_back_ends.h"

#include <algorithm>
#include <atomic>

#include "media/graphics/device/coloured_primitives.h"
#include "media/graphics/device/shapes_picture.h"
#include "media/graphics/frame_geometry.h"
#include "media/media_context.h"

namespace pellavan {

// Starts at 1 and is atomic, so back-ends made on any thread get distinct ids and 0 is never
// issued.
uint64_t NextBackEndId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool SurfacePicture::Refill(LoadedBitmap& bitmap) {
    SDL_Surface* surface = surface_.get();
    const Frame& pixels = bitmap.pixels;
    // Only a bitmap of exactly the surface's size can be copied in; a false return makes
    // LoadPicture build a new picture instead.
    if (pixels.width != surface->w || pixels.height != surface->h) return false;
    // Locking an RLE surface decodes it; unlocking encodes it again.
    if (SDL_LockSurface(surface) != 0) return false;
    // The loaded frame is packed XRGB8888, so its pitch is width * 4; SDL converts it into the
    // surface's own format, RGB565 included.
    const int result =
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_XRGB8888, pixels.pixels.data(),
                          pixels.width * 4, surface->format->format, surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    if (result != 0) return false;
    // Only after a successful copy does the picture take the new pixels and a new content number,
    // which tells them from the pixels blitted before.
    ReplacePixels(bitmap.pixels);
    content_ = NextPictureContent();
    return true;
}

// Each back-end takes a fresh id here. Its pictures carry that id, and the methods below act on a
// picture only when the picture carries it.
SurfaceBackEnd::SurfaceBackEnd(MediaContext& context, BackEndKind kind, std::vector<int> displayDepths)
    : context_(context), kind_(kind), displayDepths_(std::move(displayDepths)), id_(NextBackEndId()) {}

SurfaceBackEnd::~SurfaceBackEnd() {
    // The system is told to drop this back-end as a frame source before its back buffer goes.
    context_.system.ReleaseFrameSource(*this);
}

bool SurfaceBackEnd::DisplayOffers(int depth) const {
    return std::find(displayDepths_.begin(), displayDepths_.end(), depth) != displayDepths_.end();
}

bool SurfaceBackEnd::MakeBackBuffer(uint32_t format) {
    // The old buffer stops being a frame source. The renderer draws into it, so the renderer goes
    // before the buffer is replaced.
    context_.system.ReleaseFrameSource(*this);
    renderer_.reset();
    backBuffer_.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, format));
    // The composer is pointed at the new buffer even when creation failed, so it never keeps the
    // freed one.
    composer_.SetTarget(backBuffer_.get());
    return backBuffer_ != nullptr;
}

void SurfaceBackEnd::DrawColouredPrimitives(PrimitiveKind kind, std::span<const TransformedVertex> vertices) {
    if (!backBuffer_) return;
    // From here the frame is drawn whole and as it comes, so the primitives can go straight into
    // the back buffer.
    composer_.DrawAsItComes();
    // The renderer is made on first use and kept until the back buffer is replaced or released.
    if (!renderer_) renderer_.reset(SDL_CreateSoftwareRenderer(backBuffer_.get()));
    if (!renderer_) return;
    DrawColouredWith(renderer_.get(), kind, vertices, scratch_);
    // Flushed at once so the primitives are in the back buffer's pixels before any later blit or
    // read.
    SDL_RenderFlush(renderer_.get());
}

DrawnShapes SurfaceBackEnd::DrawShapesOnce(std::span<const ColouredShapes> shapes) {
    if (!backBuffer_) return {};
    SDL_Rect bounds{};
    SurfacePtr surface = DrawShapesSurface(shapes, bounds);
    if (!surface) return {};
    // The pixels are already in the surface; the picture is not kept among the shared ones, and
    // the bounds' corner is where it goes on the screen.
    Frame size(bounds.w, bounds.h);
    return {std::make_shared<SurfacePicture>("", size, std::nullopt, std::move(surface), id_), bounds.x,
            bounds.y};
}

void SurfaceBackEnd::DrawOverlay(const Frame& pixels, int x, int y) {
    if (!backBuffer_) return;
    composer_.DrawAsItComes();
    // The view only ever gives its pixels.
    SurfacePtr view = ViewOfFrame(const_cast<Frame&>(pixels));
    if (!view) return;
    // Without blending, the overlay's pixels replace the back buffer's as they are; SDL clips the
    // blit to the buffer.
    SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
    SDL_Rect destination{x, y, pixels.width, pixels.height};
    SDL_BlitSurface(view.get(), nullptr, backBuffer_.get(), &destination);
}

std::shared_ptr<Picture> SurfaceBackEnd::LoadPicture(const std::string& path,
                                                     const std::shared_ptr<Picture>& reload) {
    if (!backBuffer_) return nullptr;
    auto* own = dynamic_cast<SurfacePicture*>(reload.get());
    // A picture this back-end made earlier is refilled in place; its pixels are about to change,
    // so it stops being shared first.
    const bool refill = own && own->Owner() == id_;
    if (refill) shared_.Forget(own);
    // A picture whose pixels are neither read nor converted is decoded straight into its own surface.
    if (!refill && !ReadsPicturePixels() && backBuffer_->format->format == SDL_PIXELFORMAT_XRGB8888) {
        SurfacePtr surface = LoadBitmapSurface(context_, path);
        if (!surface) return nullptr;
        // Fingerprinted over the surface's rows at the surface's pitch. When an earlier load of
        // this path gave the same pixels, that picture is handed out and this surface is freed.
        const uint64_t fingerprint =
            FingerprintOf(FramePixels{surface->pixels, surface->w, surface->h, surface->pitch});
        if (auto loaded = shared_.Find(path, fingerprint)) return loaded;
        KeepAsPicture(surface.get());
        Frame size;
        // Only the size is set: this picture holds no copy of its pixels.
        size.width = surface->w, size.height = surface->h;
        auto picture = std::make_shared<SurfacePicture>(path, size, std::nullopt, std::move(surface), id_);
        shared_.Keep(path, fingerprint, picture);
        return picture;
    }
    auto bitmap = LoadBitmapFile(context_, path);
    if (!bitmap) return nullptr;
    // Refill keeps the same object, so holders of `reload` see the new pixels. A refill that fails
    // falls through to a new picture.
    if (refill && own->Refill(*bitmap)) return reload;
    const Frame& pixels = bitmap->pixels;
    const uint64_t fingerprint =
        FingerprintOf(FramePixels{pixels.pixels.data(), pixels.width, pixels.height, pixels.width * 4});
    if (auto loaded = shared_.Find(path, fingerprint)) return loaded;
    // The view lends the decoded pixels to SDL for the conversion and is dropped once the
    // converted surface exists, before the frame goes to the picture.
    SurfacePtr view = ViewOfFrame(bitmap->pixels);
    SurfacePtr surface = view ? MakePictureSurface(view.get()) : nullptr;
    if (!surface) return nullptr;
    view.reset();
    // Only a back-end whose picture pixels are read records the transparent colour with the
    // picture.
    const auto seeThrough = ReadsPicturePixels() ? std::optional(transparent_) : std::nullopt;
    auto picture =
        std::make_shared<SurfacePicture>(path, bitmap->pixels, seeThrough, std::move(surface), id_);
    shared_.Keep(path, fingerprint, picture);
    return picture;
}

Frame SurfaceBackEnd::ReadPictureColours(const Picture& picture) {
    const auto* own = dynamic_cast<const SurfacePicture*>(&picture);
    // Colours come only from this back-end's own pictures, and only when it reads picture pixels.
    // The file is loaded again without a warning, and a failed load gives an empty frame.
    if (!ReadsPicturePixels() || !own || own->Owner() != id_) return {};
    auto bitmap = LoadBitmapFile(context_, picture.Path(), true);
    return bitmap ? std::move(bitmap->pixels) : Frame{};
}

bool SurfaceBackEnd::BeginFrame() {
    composer_.Begin();
    return backBuffer_ != nullptr;
}

void SurfaceBackEnd::DrawFrameRect(const Picture& picture, int tx, int ty, int w, int h, int x, int y) {
    const auto* own = dynamic_cast<const SurfacePicture*>(&picture);
    if (!backBuffer_ || !own || own->Owner() != id_) return;
    // Clipped to the screen first; a rectangle wholly off the screen lists nothing.
    const auto rects = ClipFrameRect(tx, ty, w, h, x, y);
    if (!rects) return;
    // The blit holds the shared surface, so the pixels stay alive while listed. It also holds the
    // content number, which tells refilled pixels from earlier ones.
    composer_.Add(Blit{own->SharedSurface(), own->Content(),
                       SDL_Rect{rects->srcX, rects->srcY, rects->width, rects->height},
                       SDL_Rect{rects->dstX, rects->dstY, rects->width, rects->height}});
}

void SurfaceBackEnd::EndFrame() {
    if (!backBuffer_ || !composer_.End()) return;  // nothing, or the frame presented already
    const std::vector<SDL_Rect>* changed = composer_.LastChangedAreas();
    // When areas changed, this frame was drawn over the last presented one and that frame's number
    // is kept; 0 means it was drawn whole.
    frameAfter_ = changed ? frameNumber_ : 0;
    frameNumber_ = NextFrameNumber();
    changedAreas_.clear();
    if (changed) {
        // The SDL rectangles are kept as frame areas for Change.
        for (const SDL_Rect& area : *changed) changedAreas_.push_back({area.x, area.y, area.w, area.h});
    }
    context_.system.PresentFrame(static_cast<const FrameSource&>(*this));
}

void SurfaceBackEnd::ReleaseGraphics() {
    context_.system.ReleaseFrameSource(*this);
    renderer_.reset();
    backBuffer_.reset();
    composer_.SetTarget(nullptr);
}

void SurfaceBackEnd::CopyFrame(Frame& frame) {
    // Drawn without ending the frame (a window's picture made on the back buffer): what is listed is drawn.
    if (composer_.HasListed()) composer_.DrawAsItComes();
    CopyTo(frame);
}

FramePixels SurfaceBackEnd::Pixels() const {
    // Only an XRGB8888 buffer already holds 0x00RRGGBB pixels that can be read in place; an RGB565
    // buffer gives nothing here, while CopyTo converts it.
    if (!backBuffer_ || backBuffer_->format->format != SDL_PIXELFORMAT_XRGB8888) return {};
    return {backBuffer_->pixels, backBuffer_->w, backBuffer_->h, backBuffer_->pitch};
}

void SurfaceBackEnd::CopyTo(Frame& frame) const {
    if (!backBuffer_) {
        // Without a back buffer, the copy is a screen-sized frame as Frame's constructor makes it.
        frame = Frame(kScreenWidth, kScreenHeight);
        return;
    }
    SurfaceToFrame(backBuffer_.get(), frame);
}

FrameChange SurfaceBackEnd::Change() const {
    if (!backBuffer_) return {};
    return {frameNumber_, frameAfter_, changedAreas_, backBuffer_->w, backBuffer_->h};
}

void SurfaceBackEnd::CopyAreasTo(Frame& frame, std::span<const FrameArea> areas) const {
    if (!backBuffer_) {
        // Without a back buffer there are no areas to copy, so the whole screen-sized frame is
        // given.
        CopyTo(frame);
        return;
    }
    SurfaceAreasToFrame(backBuffer_.get(), areas, frame);
}

bool DirectDrawBackEnd::SetUpGraphics() {
    int depth = 32;  // a window shares the desktop's format
    if (context_.FullScreenMode) {
        // Full screen starts from the settings' depth and steps down 16 bits while the display
        // refuses it. With 32 refused and 16 offered, it ends at 16; an offered depth such as 24
        // still fails the check below.
        depth = context_.ColourDepth;
        while (!DisplayOffers(depth) && depth > 16) depth -= 16;
        if (!DisplayOffers(depth)) return false;
    }
    if (depth != 32 && depth != 16) return false;
    if (!MakeBackBuffer(depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888)) return false;
    const SDL_PixelFormat* format = backBuffer_->format;
    // The designer's transparent colour reference is packed with the back buffer's channel masks
    // so that it can serve as the colour key.
    transparent_ =
        ChannelTable::FromMasks(format->Rmask, format->Gmask, format->Bmask).Convert(kDesignerTransparent);
    return true;
}

SurfacePtr SurfaceBackEnd::MakePictureSurface(SDL_Surface* bitmap) const {
    // Converted to the back buffer's format, so blits into it need no conversion, then given this
    // back-end's colour key or blend mode.
    SurfacePtr surface = ConvertSurface(bitmap, backBuffer_->format->format);
    if (surface) KeepAsPicture(surface.get());
    return surface;
}

void DirectDrawBackEnd::KeepAsPicture(SDL_Surface* surface) const {
    // Pixels of the transparent colour are skipped when blitted, and RLE lets SDL skip whole runs
    // of them.
    SDL_SetColorKey(surface, SDL_TRUE, transparent_);
    SDL_SetSurfaceRLE(surface, 1);
}

bool GdiBackEnd::SetUpGraphics() {
    int depth = 32;
    while (!DisplayOffers(depth) && depth > 15) depth -= 16;
    if (!DisplayOffers(depth)) return false;
    // The memory bitmap is compatible with the window, which shows the desktop's 32 bits.
    if (!MakeBackBuffer(SDL_PIXELFORMAT_XRGB8888)) return false;
    transparent_ = 0;
    return true;
}

void GdiBackEnd::KeepAsPicture(SDL_Surface* surface) const {
    // Without blending, a picture's pixels are copied as they are.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
}

}  // namespace pellavan

#include "platform/sdl/surface_view.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/sdl/letter_box.h"

namespace pellavan {

namespace {

// The first and last pixel where two rows differ; false when they are the same. Runs of 16 pixels are
// compared at once, since a changed row usually differs only in a short part.
bool ChangedSpan(const uint32_t* from, const uint32_t* shown, int width, int& first, int& last) {
    constexpr int kRun = 16;
    first = 0;
    while (first + kRun <= width && std::memcmp(from + first, shown + first, kRun * 4) == 0) first += kRun;
    while (first < width && from[first] == shown[first]) ++first;
    if (first == width) return false;
    last = width - 1;
    while (last - kRun >= first &&
           std::memcmp(from + last - kRun + 1, shown + last - kRun + 1, kRun * 4) == 0)
        last -= kRun;
    while (from[last] == shown[last]) --last;
    return true;
}

}  // namespace

class SurfaceView::Bands {
  public:
    Bands(const SDL_Rect& box, std::vector<SDL_Rect>& out) : box_(box), out_(out) {}
    // Row `y` was copied from column `first` to `last`.
    void Copied(int y, int first, int last) {
        if (top_ < 0) top_ = y;
        left_ = std::min(left_, first);
        right_ = std::max(right_, last);
    }
    // Row `y` (or the end of the frame) was not copied: the band above it is done.
    void Left(int y) {
        if (top_ >= 0) out_.push_back({box_.x + left_, box_.y + top_, right_ - left_ + 1, y - top_});
        top_ = -1, left_ = INT_MAX, right_ = -1;
    }

  private:
    const SDL_Rect& box_;
    std::vector<SDL_Rect>& out_;
    int top_ = -1, left_ = INT_MAX, right_ = -1;
};

void SurfaceView::OutputSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void SurfaceView::Show(const FramePixels& frame, const SDL_Rect& box, const FrameChanges& changes) {
    updated_.clear();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !frame.data || frame.width <= 0 || frame.height <= 0 || box.w <= 0 || box.h <= 0) {
        current_ = false;  // the window missed this frame
        return;
    }
    // 1. A new box, or a window that lost what it showed, is drawn again whole, the bars black.
    const bool whole = !current_ || !SDL_RectEquals(&box, &box_) || surface->w != surfaceWidth_ ||
                       surface->h != surfaceHeight_;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        box_ = box;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
    }
    // 2. The frame: at one to one in the window's own layout, only the areas or the rows that changed.
    const bool direct =
        box.w == frame.width && box.h == frame.height && surface->format->format == SDL_PIXELFORMAT_XRGB8888;
    if (direct && !whole && !changes.Whole()) {
        CopyAreas(frame, surface, box, changes.Areas());
    } else if (direct) {
        CopyChangedRows(frame, surface, box, whole);
    } else {
        DrawScaled(frame, surface, box, whole);
    }
    // 3. What changed goes to the display.
    if (whole) updated_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    if (!updated_.empty())
        SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
    current_ = true;
}

void SurfaceView::CopyAreas(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box,
                            const std::vector<FrameArea>& areas) {
    // Each row is copied once, across all the areas it meets.
    rowFirst_.assign(static_cast<size_t>(frame.height), INT_MAX);
    rowLast_.assign(static_cast<size_t>(frame.height), -1);
    for (const FrameArea& area : areas) {
        const int left = std::max(area.x, 0), right = std::min(area.x + area.w, frame.width) - 1;
        const int top = std::max(area.y, 0), bottom = std::min(area.y + area.h, frame.height);
        if (left > right) continue;
        for (int y = top; y < bottom; ++y) {
            rowFirst_[static_cast<size_t>(y)] = std::min(rowFirst_[static_cast<size_t>(y)], left);
            rowLast_[static_cast<size_t>(y)] = std::max(rowLast_[static_cast<size_t>(y)], right);
        }
    }
    const auto* from = static_cast<const unsigned char*>(frame.data);
    auto* to = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(box.y) * surface->pitch +
               static_cast<size_t>(box.x) * 4;
    Bands bands(box, updated_);
    for (int y = 0; y < frame.height; ++y, from += frame.pitch, to += surface->pitch) {
        const int first = rowFirst_[static_cast<size_t>(y)], last = rowLast_[static_cast<size_t>(y)];
        if (last < first) {
            bands.Left(y);
            continue;
        }
        std::memcpy(to + static_cast<size_t>(first) * 4, from + static_cast<size_t>(first) * 4,
                    static_cast<size_t>(last - first + 1) * 4);
        bands.Copied(y, first, last);
    }
    bands.Left(frame.height);
    rowPrintsKnown_ = false;
}

void SurfaceView::CopyChangedRows(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box,
                                  bool whole) {
    const auto* from = static_cast<const unsigned char*>(frame.data);
    auto* to = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(box.y) * surface->pitch +
               static_cast<size_t>(box.x) * 4;
    Bands bands(box, updated_);
    // A row whose fingerprint is the one it had when last shown is not read from the window at all.
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    rowPrints_.resize(static_cast<size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y, from += frame.pitch, to += surface->pitch) {
        const auto* source = reinterpret_cast<const uint32_t*>(from);
        auto* shown = reinterpret_cast<uint32_t*>(to);
        const uint64_t print = FingerprintOfRow(from, rowBytes);
        const bool same = !whole && rowPrintsKnown_ && print == rowPrints_[static_cast<size_t>(y)];
        rowPrints_[static_cast<size_t>(y)] = print;
        int first = 0, last = frame.width - 1;
        if (same || (!whole && !ChangedSpan(source, shown, frame.width, first, last))) {
            bands.Left(y);
            continue;
        }
        std::memcpy(shown + first, source + first, static_cast<size_t>(last - first + 1) * 4);
        bands.Copied(y, first, last);
    }
    bands.Left(frame.height);
    rowPrintsKnown_ = true;
}

void SurfaceView::DrawScaled(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box,
                             bool whole) {
    const uint64_t fingerprint = FingerprintOf(frame);
    if (!whole && fingerprint == fingerprint_) return;  // the window shows it already
    fingerprint_ = fingerprint;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(frame.data), frame.width, frame.height, 32, frame.pitch, SDL_PIXELFORMAT_XRGB8888);
    if (!from) return;
    SDL_Rect to = box;
    const bool sameLayout = surface->format->format == SDL_PIXELFORMAT_XRGB8888;
    if (box.w == frame.width && box.h == frame.height) {
        SDL_BlitSurface(from, nullptr, surface, &to);
    } else if (sameLayout && !ScaledByWholeMultiple(box, frame.width, frame.height)) {
        SDL_SoftStretchLinear(from, nullptr, surface, &to);
    } else {
        // Whole multiples stay sharp: each pixel becomes a square of the same colour.
        SDL_BlitScaled(from, nullptr, surface, &to);
    }
    SDL_FreeSurface(from);
    updated_.push_back(box);
}

void SurfaceView::ShowNothing() {
    updated_.clear();
    current_ = false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
}

}  // namespace pellavan

#include "media/graphics/device/blit_composer.h"

#include <algorithm>

#include "media/graphics/device/shapes_picture.h"

namespace pellavan {

namespace {

// A frame whose changed tiles make up at least this share of the screen is drawn whole: cutting every blit
// into the changed areas then costs more than the few pixels it spares.
constexpr int kWholeRedrawTilesPercent = 75;

}  // namespace

void BlitComposer::SetTarget(SDL_Surface* target) {
    target_ = target;
    listed_.clear();
    ForgetShown();
    drawingAsItComes_ = false;
    clearDue_ = false;
}

void BlitComposer::Begin() {
    if (!listed_.empty()) DrawAsItComes();
    clearDue_ = framesStartBlack_;
}

void BlitComposer::Add(Blit blit) {
    blit.blends = IsShapesSurface(blit.picture.get());
    if (!drawingAsItComes_) {
        listed_.push_back(std::move(blit));
        return;
    }
    ClearIfDue();
    Draw(blit);
}

void BlitComposer::DrawAsItComes() {
    ClearIfDue();
    for (const Blit& blit : listed_) Draw(blit);
    listed_.clear();
    drawingAsItComes_ = true;
    ForgetShown();
}

bool BlitComposer::End() {
    if (!target_) return false;
    bool drawnWhole = true;
    if (drawingAsItComes_) {
        ClearIfDue();  // a frame that drew nothing still shows black
        drawingAsItComes_ = false;
    } else if (framesStartBlack_ && !clearDue_) {
        // Ended without beginning: drawn over the last frame.
        for (const Blit& blit : listed_) Draw(blit);
        ForgetShown();
    } else if (composed_ && listed_ == shown_) {
        listed_.clear();
        clearDue_ = false;
        return false;
    } else if (!composed_) {
        DrawWhole();
        composed_ = true;
    } else {
        changed_.Clear();
        MarkChangedAreas(shown_, listed_, changed_);
        if (WholeRedrawPays()) {
            DrawWhole();
        } else {
            drawnWhole = false;
            DrawChangedAreas();
        }
    }
    shown_.swap(listed_);
    listed_.clear();
    clearDue_ = false;
    endedWhole_ = drawnWhole;
    return true;
}

void BlitComposer::DrawWhole() {
    if (FirstBlitCovers(SDL_Rect{0, 0, target_->w, target_->h})) clearDue_ = false;
    ClearIfDue();
    for (const Blit& blit : listed_) Draw(blit);
}

bool BlitComposer::WholeRedrawPays() {
    if (changed_.MarkedCount() * 100 < DirtyTiles::kColumns * DirtyTiles::kRows * kWholeRedrawTilesPercent)
        return false;
    // Drawn again where nothing changed, a blit leaves its own drawing as it was; a blended picture or a
    // drawing of geometry does not, unless the frame starts black.
    return framesStartBlack_ || std::none_of(listed_.begin(), listed_.end(),
                                             [](const Blit& blit) { return blit.blends || blit.drawing; });
}

void BlitComposer::DrawChangedAreas() {
    // Only where the blits changed: every blit that reaches there is drawn again, in order.
    const std::vector<SDL_Rect>& areas = changed_.Areas();
    if (framesStartBlack_) {
        for (const SDL_Rect& area : areas) {
            if (!FirstBlitCovers(area)) Fill(&area);
        }
    }
    for (const Blit& blit : listed_) {
        // A drawing, new in every frame, has all its destination among the areas: it is drawn once.
        bool drawn = false;
        changed_.ForEachAreaReached(blit.destination, [&](size_t area) {
            if (!blit.drawing) {
                DrawWithin(blit, areas[area]);
            } else if (!drawn) {
                Draw(blit);
                drawn = true;
            }
        });
    }
}

void BlitComposer::Draw(const Blit& blit) const {
    if (blit.drawing) {
        (*blit.drawing)();
        return;
    }
    BlitOne(blit, blit.source, blit.destination);
}

void BlitComposer::DrawWithin(const Blit& blit, const SDL_Rect& area) const {
    SDL_Rect destination;
    if (!SDL_IntersectRect(&blit.destination, &area, &destination)) return;
    SDL_Rect source{blit.source.x + destination.x - blit.destination.x,
                    blit.source.y + destination.y - blit.destination.y, destination.w, destination.h};
    BlitOne(blit, source, destination);
}

void BlitComposer::BlitOne(const Blit& blit, SDL_Rect source, SDL_Rect destination) const {
    // A picture of translucent shapes blends as the shapes themselves would, which SDL's blit rounds
    // otherwise.
    if (blit.blends) {
        BlendShapesSurface(blit.picture.get(), source, target_, destination);
        return;
    }
    // SDL clips the source to the picture as well, moving the destination along.
    SDL_BlitSurface(blit.picture.get(), &source, target_, &destination);
}

void BlitComposer::Fill(const SDL_Rect* area) const {
    SDL_FillRect(target_, area, SDL_MapRGB(target_->format, 0, 0, 0));
}

bool BlitComposer::FirstBlitCovers(const SDL_Rect& area) const {
    if (listed_.empty() || !listed_.front().opaque) return false;
    const Blit& first = listed_.front();
    const SDL_Surface* picture = first.picture.get();
    // All of the destination is drawn only when the source lies inside the picture.
    if (first.source.x < 0 || first.source.y < 0 || first.source.x + first.source.w > picture->w ||
        first.source.y + first.source.h > picture->h)
        return false;
    SDL_Rect covered;
    return SDL_IntersectRect(&first.destination, &area, &covered) && covered.x == area.x &&
           covered.y == area.y && covered.w == area.w && covered.h == area.h;
}

void BlitComposer::ClearIfDue() {
    if (!clearDue_ || !target_) return;
    clearDue_ = false;
    Fill(nullptr);
}

void BlitComposer::ForgetShown() {
    composed_ = false;
    shown_.clear();
}

}  // namespace pellavan

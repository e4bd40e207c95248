#pragma once
#include <SDL.h>

#include <vector>

#include "media/graphics/device/blit_list.h"
#include "media/graphics/device/dirty_tiles.h"

namespace pellavan {

// Composes frames of blits into a target surface. The blits of a frame are listed as they come and carried
// out at its end, only where the list differs from the last frame's. A drawing of geometry listed among
// them is drawn again whole in every frame, with all that lies under it. A frame with a drawing that cannot
// be listed (blended, so drawing it twice is not drawing it once) is drawn whole, as it comes, from that
// drawing on. Frames either start black or are drawn over the last one.
class BlitComposer {
  public:
    explicit BlitComposer(bool framesStartBlack) : framesStartBlack_(framesStartBlack) {}

    // The surface drawn into; what it held is forgotten.
    void SetTarget(SDL_Surface* target);
    // A frame begins: blits listed by a frame that never ended are drawn first, as they were before it.
    void Begin();
    // Lists the blit, or draws it at once in a frame drawn as it comes.
    void Add(Blit blit);
    // Draws what is listed; the rest of the frame is drawn as it comes.
    void DrawAsItComes();
    // Ends the frame; false when it is the frame shown already and nothing was drawn.
    bool End();
    bool HasListed() const { return !listed_.empty(); }
    // Where the frame ended last differs from the one ended before it; null when it was drawn whole.
    const std::vector<SDL_Rect>* LastChangedAreas() { return endedWhole_ ? nullptr : &changed_.Areas(); }

  private:
    // Every listed blit drawn whole, after the black a frame starts with when due.
    void DrawWhole();
    // Whether drawing the frame whole costs less than drawing its changed areas and gives the same frame.
    bool WholeRedrawPays();
    // Every listed blit drawn where it reaches the changed areas.
    void DrawChangedAreas();
    void Draw(const Blit& blit) const;
    // The part of the blit inside `area`.
    void DrawWithin(const Blit& blit, const SDL_Rect& area) const;
    void BlitOne(const Blit& blit, SDL_Rect source, SDL_Rect destination) const;
    void Fill(const SDL_Rect* area) const;
    // Whether the frame's first blit hides all that lies under it in `area`: then nothing need be cleared.
    bool FirstBlitCovers(const SDL_Rect& area) const;
    // The black a frame starts with, when one is due.
    void ClearIfDue();
    void ForgetShown();

    SDL_Surface* target_ = nullptr;
    std::vector<Blit> listed_;  // this frame's blits, not drawn yet
    std::vector<Blit> shown_;   // the blits of the frame in the target, when `composed_`
    DirtyTiles changed_;
    bool framesStartBlack_;
    bool clearDue_ = false;  // a frame began and nothing of it has been drawn yet
    bool composed_ = false;
    bool drawingAsItComes_ = false;
    bool endedWhole_ = true;  // the last frame ended was drawn whole
};

}  // namespace pellavan

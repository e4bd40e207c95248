#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/window_view.h"

namespace pellavan {

// Frames drawn on the window's surface on the CPU. At one to one only the areas the frame's source says
// changed are copied and sent to the display; when that is not known, only the rows whose fingerprint
// changed are compared with the window's own pixels, and only the parts that differ are copied and sent.
// A scaled frame is drawn whole, and only when it differs from the last one.
class SurfaceView final : public WindowView {
  public:
    explicit SurfaceView(SDL_Window* window) : window_(window) {}

    void OutputSize(int& width, int& height) const override;
    void Show(const FramePixels& frame, const SDL_Rect& box, const FrameChanges& changes) override;
    void ShowNothing() override;
    void Forget() override { current_ = false; }
    void Abandon() override {}

    // The parts of the window sent to the display by the last Show.
    const std::vector<SDL_Rect>& LastUpdate() const { return updated_; }

  private:
    // Rows copied to the window, neighbouring ones gathered into one rectangle for the display.
    class Bands;

    void CopyAreas(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box,
                   const std::vector<FrameArea>& areas);
    void CopyChangedRows(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box, bool whole);
    void DrawScaled(const FramePixels& frame, SDL_Surface* surface, const SDL_Rect& box, bool whole);

    SDL_Window* window_;
    bool current_ = false;  // the surface holds the last frame shown, in box_
    SDL_Rect box_{};
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    uint64_t fingerprint_ = 0;             // of the last scaled frame
    std::vector<uint64_t> rowPrints_;      // of each row shown at one to one
    bool rowPrintsKnown_ = false;          // false once rows were copied without their fingerprints
    std::vector<int> rowFirst_, rowLast_;  // per row, the columns the changed areas span
    std::vector<SDL_Rect> updated_;
};

}  // namespace pellavan

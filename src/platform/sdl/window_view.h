#pragma once
#include <SDL.h>

#include <memory>

#include "platform/frame_changes.h"
#include "platform/frame_source.h"

namespace pellavan {

// How the main window shows frames. Each frame goes into a box of the window (letter-boxing), the rest
// of the window black.
class WindowView {
  public:
    virtual ~WindowView() = default;
    // The size of what the view draws on, in pixels.
    virtual void OutputSize(int& width, int& height) const = 0;
    // Shows the frame in `box`, drawing only what differs from what the window shows already. `changes`:
    // where the frame differs from the one the last Show was given, as far as that is known.
    virtual void Show(const FramePixels& frame, const SDL_Rect& box, const FrameChanges& changes) = 0;
    // The window black, with no frame.
    virtual void ShowNothing() = 0;
    // What the window shows is lost or stale (exposed, resized, remade): the next Show draws it all.
    virtual void Forget() = 0;
    // The display is gone: the view's objects on it are dropped without touching them.
    virtual void Abandon() = 0;
};

// The view that suits the machine: a GPU renderer where there is a real GPU, else the window's own
// surface, sent to the display a changed part at a time; null when the window cannot be drawn at all.
std::unique_ptr<WindowView> CreateWindowView(SDL_Window* window);

}  // namespace pellavan

/*
 * Gathers the changed areas of presented frames until the copy catches up. Presented takes a
 * frame's areas only when its `after` equals the number last presented; any other frame, or too
 * many pixels, makes the change whole. CaughtUp starts the gathering afresh.
 */
#include "platform/frame_changes.h"

namespace pellavan {

void FrameChanges::Presented(const FrameSource& source) {
    const FrameChange change = source.Change();
    // Number 0 means nothing is known, so it is never taken for a repeat.
    if (change.number != 0 && change.number == last_) return;  // the same frame again
    const bool follows = change.number != 0 && change.after != 0 && change.after == last_;
    last_ = change.number;
    if (!follows) {
        MakeWhole();
        return;
    }
    const int64_t framePixels = static_cast<int64_t>(change.width) * change.height;
    for (const FrameArea& area : change.areas) {
        // Once whole, later areas cannot add anything.
        if (whole_) return;
        Add(area, framePixels);
    }
}

void FrameChanges::Add(const FrameArea& area, int64_t framePixels) {
    if (area.w <= 0 || area.h <= 0) return;
    // Areas of successive frames overlap; past a frame's worth of pixels one whole copy is cheaper.
    pixels_ += static_cast<int64_t>(area.w) * area.h;
    // For a 640x480 frame (307200 pixels), two 400x400 areas add up to 320000, so the second one
    // makes the change whole.
    if (pixels_ >= framePixels) {
        MakeWhole();
        return;
    }
    areas_.push_back(area);
}

void FrameChanges::CaughtUp() {
    whole_ = false;
    areas_.clear();
    pixels_ = 0;
}

void FrameChanges::Lose() {
    // With `last_` at 0, no next frame can count as following, since `after` 0 never does.
    last_ = 0;
    MakeWhole();
}

void FrameChanges::MakeWhole() {
    whole_ = true;
    areas_.clear();
    pixels_ = 0;
}

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame_source.h"

namespace pellavan {

// Where the latest frame presented differs from the one a copy of it was last brought up to date with,
// gathered over the frames presented since, so that the copy can be brought up to date by copying those
// areas alone. Whole when that is not known, or when copying the areas would cost more than the frame.
class FrameChanges {
  public:
    // `source` presented a frame.
    void Presented(const FrameSource& source);
    // The copy now holds the latest frame.
    void CaughtUp();
    // The copy, or the frame it follows, changed in ways not told: the next one is copied whole.
    void Lose();
    bool Whole() const { return whole_; }
    const std::vector<FrameArea>& Areas() const { return areas_; }

  private:
    void Add(const FrameArea& area, int64_t framePixels);
    void MakeWhole();

    uint64_t last_ = 0;  // the number of the latest frame presented
    bool whole_ = true;
    std::vector<FrameArea> areas_;
    int64_t pixels_ = 0;  // in the areas, counted once for each time an area was added
};

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <optional>

namespace pellavan {

// Small hands double-click what needs one click. When the first press changed the screen, the second one
// would act, unseen, on the screen the first one opened (a double-click on a door would take the next room's
// tool): a press within the double-click time of a press that changed the screen is dropped.
class DoublePressFilter {
  public:
    explicit DoublePressFilter(int64_t doubleClickMs) : doubleClickMs_(doubleClickMs) {}

    // True when a press now is the rest of a double-click on something that changed the screen.
    bool Drops(int64_t nowMs) const { return changingPress_ && nowMs - *changingPress_ < doubleClickMs_; }
    void Pressed(int64_t nowMs) { lastPress_ = nowMs; }
    // The screen has changed since it was last looked at: the latest press did it.
    void ScreenChanged() { changingPress_ = lastPress_; }

  private:
    const int64_t doubleClickMs_;
    std::optional<int64_t> lastPress_, changingPress_;
};

}  // namespace pellavan

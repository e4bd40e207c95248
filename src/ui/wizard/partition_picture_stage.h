#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "ui/wizard/photo_outline.h"
#include "ui/wizard/wizard_stage.h"

namespace pellavan {

// Stage 2, "frmPartitionPicture": the photo at its own size below the header, scroll bars along the bottom
// and right edges, and the outline the user clicks around the face.
class PartitionPictureStage : public WizardStage {
  public:
    static constexpr int kHeaderHeight = 131;  // the three header labels: 41, 17 and 73 pixels
    static constexpr int kScrollStep = 20;     // m_nScrollStep
    static constexpr int kScrollBarSize = 17;  // the scroll bars' thickness
    static constexpr int kScrollBarInset = 4;  // each bar lies this far in from the window's edges
    static constexpr int kWheelSteps = 3;      // scroll steps a notch of the mouse wheel moves

    explicit PartitionPictureStage(PhotoWizard& wizard);

    std::vector<std::pair<std::string, std::string>> Fields() override;

    void ResetLines() { outline_.ResetLines(); }
    // Shows the photo of that file (none for an empty name), unscrolled, and sets the scroll ranges.
    void LoadImage(const std::string& fileName);
    // Sets the scroll bars' values, each kept within its range; a disabled bar stays at 0.
    void Scroll(int horizontal, int vertical);

    const PhotoOutline& Outline() const { return outline_; }
    const std::shared_ptr<const Frame>& Photo() const { return photo_; }
    // m_nScrollLeft and m_nScrollTop: the pixels the photo is scrolled by.
    int ScrollLeft() const { return horizontal_.value * kScrollStep; }
    int ScrollTop() const { return vertical_.value * kScrollStep; }
    struct ScrollBar {
        bool enabled = false;
        int value = 0, maximum = 0;
    };
    // Where a scroll bar lies along its axis: from `start`, `length` pixels long, with an arrow at each end.
    struct BarSpan {
        int start = 0, length = 0;
    };
    const ScrollBar& HorizontalBar() const { return horizontal_; }
    BarSpan HorizontalSpan() const { return {kScrollBarInset, BarRight() - kScrollBarInset}; }
    BarSpan VerticalSpan() const { return {kHeaderHeight, BarBottom() - kHeaderHeight}; }
    // The middle of a bar's thumb along its axis: its value's place on the track between the arrows.
    static int ThumbCentre(const ScrollBar& bar, BarSpan span);
    // Where the photo's top-left corner shows in the window: below the header, moved by the scrolling.
    int PhotoLeft() const { return -ScrollLeft(); }
    int PhotoTop() const { return kHeaderHeight - ScrollTop(); }
    // The outline's segments in window pixels, drawn 2 pixels wide in black above the photo.
    struct ScreenLine {
        int x1, y1, x2, y2;
    };
    std::vector<ScreenLine> LinesOnScreen() const;
    const ScrollBar& VerticalBar() const { return vertical_; }

  protected:
    bool Act(const std::string& action, const std::string& arg, bool clicked) override;
    void DrawOwn(FormContent& content) const override;
    bool PressBackground(int x, int y) override;
    bool PointerMoved(int x, int y) override;
    bool ButtonReleased() override;
    bool WheelTurned(int right, int down) override;

  private:
    // The left edge of the vertical bar and the top edge of the horizontal one.
    int BarRight() const { return Width() - kScrollBarInset - kScrollBarSize; }
    int BarBottom() const { return Height() - kScrollBarInset - kScrollBarSize; }
    void SetRanges();
    static void AddScrollBar(FormContent& content, const std::string& name, const ScrollBar& bar, int x,
                             int y, int length, bool across);
    bool PressScrollBars(int x, int y);
    ScrollBar& Bar(bool across) { return across ? horizontal_ : vertical_; }
    BarSpan Span(bool across) const { return across ? HorizontalSpan() : VerticalSpan(); }
    void Next();

    // A thumb held with the mouse: where along its bar it was pressed, how far from the thumb's middle, and
    // whether the pointer has moved along the bar since.
    struct ThumbDrag {
        bool across = false;
        int pressedAt = 0, grab = 0;
        bool moved = false;
    };

    PhotoOutline outline_;
    std::shared_ptr<const Frame> photo_;
    ScrollBar horizontal_, vertical_;
    std::optional<ThumbDrag> drag_;
};

}  // namespace pellavan

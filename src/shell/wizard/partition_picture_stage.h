#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "shell/wizard/photo_outline.h"
#include "shell/wizard/wizard_stage.h"

namespace pellavan {

// Stage 2, "frmPartitionPicture": the photo at its own size below the header, scroll bars along the bottom
// and right edges, and the outline the user clicks around the face.
class PartitionPictureStage : public WizardStage {
  public:
    static constexpr int kHeaderHeight = 131;  // the three header labels: 41, 17 and 73 pixels
    static constexpr int kScrollStep = 20;     // m_nScrollStep
    static constexpr int kScrollBarSize = 17;  // the scroll bars' thickness
    static constexpr int kScrollBarInset = 4;  // each bar lies this far in from the window's edges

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
    const ScrollBar& HorizontalBar() const { return horizontal_; }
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
    bool ClickBackground(int x, int y) override;

  private:
    void SetRanges();
    static void AddScrollBar(FormContent& content, const std::string& name, const ScrollBar& bar, int x,
                             int y, int length, bool across);
    bool ClickScrollBars(int x, int y);
    void Next();

    PhotoOutline outline_;
    std::shared_ptr<const Frame> photo_;
    ScrollBar horizontal_, vertical_;
};

}  // namespace pellavan

/*
 * Second stage: shows the photo at full size below the header and turns presses on it into outline
 * points in photo pixels. Two bars scroll the photo in steps of kScrollStep pixels. A press goes
 * to the bars first, and a press on a thumb starts a drag that PointerMoved follows and
 * ButtonReleased ends. DrawOwn paints the photo and outline between the header and the bars, then
 * adds the bars as shapes. Next cuts the outlined face out, writes the face picture and opens the
 * doctor stage.
 */
#include "ui/wizard/partition_picture_stage.h"

#include <algorithm>

#include "ui/wizard/doctor_composite.h"
#include "ui/wizard/face_cutout.h"
#include "ui/wizard/photo_wizard.h"
#include "ui/wizard/stage_canvas.h"

namespace pellavan {

PartitionPictureStage::PartitionPictureStage(PhotoWizard& wizard)
    : WizardStage(
          wizard, "frmPartitionPicture", 795, 620,
          {{"previous", 8, 56, 153, 65},
           {"undo", 232, 56, 153, 65},
           {"reset", 392, 56, 153, 65},
           {"next", 624, 56, 153, 65}},
          {WizardHeader(8, 0, 600, 41, " Stage 2 of 4"),
           WizardText(8, 41, 680, 17,
                      "    Locate the face in the picture and click around the edges to form an outline. ",
                      10)}) {}

// The point count, and the scroll in pixels, not steps.
std::vector<std::pair<std::string, std::string>> PartitionPictureStage::Fields() {
    return {{"points", std::to_string(outline_.Count())},
            {"scroll", std::to_string(ScrollLeft()) + "," + std::to_string(ScrollTop())}};
}

void PartitionPictureStage::LoadImage(const std::string& fileName) {
    // Clearing first means a failed read leaves no photo and, through SetRanges, both bars
    // disabled.
    photo_.reset();
    drag_.reset();
    const SelectPictureStage& select = wizard_.SelectPicture();
    // The photo stage 1 already read is shared when the file is the same; any other file is read
    // again, and ReadPicture reports a failure.
    if (!fileName.empty() && fileName == select.PhotoFile() && select.Photo()) {
        photo_ = select.Photo();
    } else if (!fileName.empty()) {
        if (auto photo = wizard_.ReadPicture(fileName, "The photo"))
            photo_ = std::make_shared<const Frame>(std::move(*photo));
    }
    // SetRanges also puts both bars back to 0, so the photo shows unscrolled.
    SetRanges();
}

void PartitionPictureStage::SetRanges() {
    const int photoWidth = photo_ ? photo_->width : 0, photoHeight = photo_ ? photo_->height : 0;
    // Pixels the photo overruns the window by, leaving room for the bar; a photo 1000 wide in the
    // 795 window gives 222, which rounds to 11 steps of 20.
    const int across = photoWidth + kScrollBarSize - Width();
    // Downwards the header takes room too: a photo 700 high gives 700 + 131 + 17 - 620 = 228, or
    // 11 steps.
    const int down = photoHeight + kHeaderHeight + kScrollBarSize - Height();
    horizontal_ = {across > 0, 0, across > 0 ? Nearest(across / double{kScrollStep}) : 0};
    vertical_ = {down > 0, 0, down > 0 ? Nearest(down / double{kScrollStep}) : 0};
}

void PartitionPictureStage::Scroll(int horizontal, int vertical) {
    // A disabled bar is held at 0 whatever is asked.
    horizontal_.value = horizontal_.enabled ? std::clamp(horizontal, 0, horizontal_.maximum) : 0;
    vertical_.value = vertical_.enabled ? std::clamp(vertical, 0, vertical_.maximum) : 0;
}

// "previous" goes back to stage 1 and keeps the outline; "close" returns to an enabled prompt; any
// other action returns false.
bool PartitionPictureStage::Act(const std::string& action, const std::string&, bool) {
    if (action == "previous") {
        wizard_.ShowOnly(wizard_.SelectPicture());
    } else if (action == "undo") {
        outline_.Undo();
    } else if (action == "reset") {
        outline_.ResetLines();
    } else if (action == "next") {
        Next();
    } else if (action == "close") {
        wizard_.BackToPrompt(true);
    } else {
        return false;
    }
    return true;
}

bool PartitionPictureStage::PressBackground(int x, int y) {
    // Any new press ends a thumb drag still held.
    drag_.reset();
    if (PressScrollBars(x, y)) return true;
    // The photo shows below the header, scrolled, and under neither scroll bar.
    if (!photo_ || x < 0 || x >= BarRight() || y < kHeaderHeight || y >= BarBottom()) return false;
    // Window to photo pixels undoes the scroll: scrolled 40 pixels across, a press at x 10 is
    // photo column 50. The checks above keep both results at 0 or more.
    const int px = x - PhotoLeft(), py = y - PhotoTop();
    // Presses right of or below the photo add no point.
    if (px >= photo_->width || py >= photo_->height) return false;
    outline_.AddPoint(static_cast<int16_t>(px), static_cast<int16_t>(py));
    return true;
}

std::vector<PartitionPictureStage::ScreenLine> PartitionPictureStage::LinesOnScreen() const {
    std::vector<ScreenLine> lines;
    for (const PolygonLine& line : outline_.Lines())
        lines.push_back({line.m_nTrueX1 + PhotoLeft(), line.m_nTrueY1 + PhotoTop(),
                         line.m_nTrueX2 + PhotoLeft(), line.m_nTrueY2 + PhotoTop()});
    return lines;
}

int PartitionPictureStage::ThumbCentre(const ScrollBar& bar, BarSpan span) {
    // The track is the bar minus an arrow at each end: the vertical span is 131 to 599, so 468
    // long with a 434 track, and value 5 of 10 puts the centre at 131 + 17 + 217 = 365.
    const int track = span.length - 2 * kScrollBarSize;
    return span.start + kScrollBarSize + (bar.maximum > 0 ? track * bar.value / bar.maximum : 0);
}

namespace {

// One step of a bar towards a press beside the thumb's middle.
void StepTowards(PartitionPictureStage::ScrollBar& bar, int along, int thumbCentre) {
    // One step back for a press before the thumb's middle, otherwise forward, kept within the
    // range.
    bar.value = std::clamp(bar.value + (along < thumbCentre ? -1 : 1), 0, bar.maximum);
}

}  // namespace

// A press on a scroll bar moves it one step towards the press: on an arrow, or on the track either side of
// the thumb. A press on the thumb holds it: the thumb follows the pointer along the bar until the button is
// let go, and let go without moving it steps as a press there does.
bool PartitionPictureStage::PressScrollBars(int x, int y) {
    bool across = false;
    // The horizontal bar's band runs from the inset to the vertical bar; the vertical bar's band
    // runs from the header to the horizontal bar. The corner square between them is in neither, so
    // it is not taken here.
    if (y >= BarBottom() && y < BarBottom() + kScrollBarSize && x >= kScrollBarInset && x < BarRight()) {
        across = true;
    } else if (!(x >= BarRight() && x < BarRight() + kScrollBarSize && y >= kHeaderHeight &&
                 y < BarBottom())) {
        return false;
    }
    ScrollBar& bar = Bar(across);
    // A press on a bar that cannot scroll is still taken, so it never adds a point.
    if (!bar.enabled || bar.maximum <= 0) return true;
    const int along = across ? x : y;
    const int centre = ThumbCentre(bar, Span(across));
    const int thumbStart = centre - kScrollBarSize / 2;
    // The thumb is one bar width long, centred on its place; presses on the arrows and the track
    // fall either side of it and step.
    if (along >= thumbStart && along < thumbStart + kScrollBarSize) {
        // The grab keeps the offset between the press and the thumb's middle, so the thumb does
        // not jump under the pointer.
        drag_ = ThumbDrag{across, along, along - centre, false};
    } else {
        StepTowards(bar, along, centre);
    }
    return true;
}

bool PartitionPictureStage::PointerMoved(int x, int y) {
    if (!drag_) return false;
    const int along = drag_->across ? x : y;
    // Once the pointer moves along the bar the drag counts as moved for good; moves across the bar
    // are ignored.
    if (along != drag_->pressedAt) drag_->moved = true;
    if (!drag_->moved) return false;
    ScrollBar& bar = Bar(drag_->across);
    const BarSpan span = Span(drag_->across);
    const int track = span.length - 2 * kScrollBarSize;
    if (track <= 0) return false;
    const int centre = along - drag_->grab;
    // The inverse of ThumbCentre, rounded and clamped: with the numbers above, a centre at 365
    // gives (365 - 131 - 17) * 10 / 434 = 5.
    const int value = std::clamp(Nearest(double(centre - span.start - kScrollBarSize) * bar.maximum / track),
                                 0, bar.maximum);
    // False when the thumb stays on the same step.
    if (value == bar.value) return false;
    bar.value = value;
    return true;
}

bool PartitionPictureStage::ButtonReleased() {
    if (!drag_) return false;
    // The drag is copied before the optional is reset.
    const ThumbDrag drag = *drag_;
    drag_.reset();
    // A dragged thumb ends where it was let go, with no extra step.
    if (drag.moved) return false;
    ScrollBar& bar = Bar(drag.across);
    // An unmoved thumb press steps as a track press would: pressed above its middle, it steps
    // back.
    StepTowards(bar, drag.pressedAt, ThumbCentre(bar, Span(drag.across)));
    return true;
}

bool PartitionPictureStage::WheelTurned(int right, int down) {
    constexpr int kMostNotches = 1000;  // more than any bar's steps, and far from overflowing
    // Clamping the notches first keeps the product far from overflowing, and Scroll clamps the sum
    // to the range.
    const int across = std::clamp(right, -kMostNotches, kMostNotches) * kWheelSteps;
    const int downwards = std::clamp(down, -kMostNotches, kMostNotches) * kWheelSteps;
    const int horizontal = horizontal_.value, vertical = vertical_.value;
    Scroll(horizontal + across, vertical + downwards);
    // True only when either bar actually moved.
    return horizontal_.value != horizontal || vertical_.value != vertical;
}

void PartitionPictureStage::DrawOwn(FormContent& content) const {
    // The photo and its outline show only in the area below the header and inside the scroll bars.
    const int right = BarRight(), bottom = BarBottom();
    // The view is only the area between the header and the bars, so its y runs from 0 at the
    // header's bottom edge.
    Frame view(right, bottom - kHeaderHeight);
    if (photo_) DrawKeyed(view, *photo_, PhotoLeft(), PhotoTop() - kHeaderHeight, kNoKey);
    for (const ScreenLine& line : LinesOnScreen())
        DrawPenLine(view, line.x1, line.y1 - kHeaderHeight, line.x2, line.y2 - kHeaderHeight, 0, 2);
    content.image = Frame(Width(), Height());
    // The view goes back into a full-window image just below the header.
    DrawKeyed(content.image, view, 0, kHeaderHeight, kNoKey);
    AddScrollBar(content, "hscroll", horizontal_, kScrollBarInset, bottom, HorizontalSpan().length, true);
    AddScrollBar(content, "vscroll", vertical_, right, kHeaderHeight, VerticalSpan().length, false);
}

// A scroll bar `length` pixels long from (x, y): a track and, while it can scroll, a thumb where a press
// on the track divides it.
void PartitionPictureStage::AddScrollBar(FormContent& content, const std::string& name, const ScrollBar& bar,
                                         int x, int y, int length, bool across) {
    constexpr Colour kTrack{192, 192, 192}, kDisabledTrack{96, 96, 96}, kThumb{128, 128, 128};
    // Each part starts as a bar-thick square at the bar's start, then moves `along` and stretches
    // to `size` along the bar's axis only.
    auto box = [&](const std::string& part, int along, int size, Colour fill) {
        FormShape shape{name + part, x, y, kScrollBarSize, kScrollBarSize, fill, Colour{64, 64, 64}};
        (across ? shape.x : shape.y) += along;
        (across ? shape.width : shape.height) = size;
        content.shapes.push_back(shape);
    };
    box("", 0, length, bar.enabled ? kTrack : kDisabledTrack);
    // A bar that cannot scroll shows only its dimmed or plain track, with no arrows or thumb.
    if (!bar.enabled || bar.maximum <= 0) return;
    box("back", 0, kScrollBarSize, kThumb);
    box("forward", length - kScrollBarSize, kScrollBarSize, kThumb);
    // A span starting at 0 gives the thumb's centre from the bar's own start, which the box then
    // offsets by x or y.
    box("thumb", ThumbCentre(bar, {0, length}) - kScrollBarSize / 2, kScrollBarSize, Colour{224, 224, 224});
}

void PartitionPictureStage::Next() {
    std::optional<Frame> cut;
    // With no photo, or an outline that encloses no area, there is nothing to cut and the stage
    // beeps and stays.
    if (photo_) cut = CutOutFace(*photo_, outline_.Points());
    if (!cut) {
        wizard_.Beep();  // no outline around an area yet
        return;
    }
    // WritePicture has already told the user why a write failed; the stage stays open.
    if (!wizard_.WritePicture(kFacePicture, ResizeFace(*cut))) return;
    SetVisible(false);
    // This stage is hidden first, then the doctor stage draws the composite from the face just
    // written.
    wizard_.EditDoctor().CompositePicture();
}

}  // namespace pellavan

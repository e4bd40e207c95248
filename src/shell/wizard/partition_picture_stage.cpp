/*
 * Runs the wizard's second stage: it shows the chosen photo below a fixed header, lets the user
 * scroll it in 20-pixel steps with two scroll bars, and collects outline points from clicks on the
 * visible photo. LoadImage takes the photo, reusing the select stage's frame when the file
 * matches, and then SetRanges sizes both bars. ScrollLeft and ScrollTop turn bar values into
 * pixels. PhotoLeft and PhotoTop, used alike by clicks, drawing and LinesOnScreen, keep points and
 * lines in the same place. Next cuts the outlined face out, writes it as the face picture and
 * hands over to the doctor stage's CompositePicture.
 */
#include "shell/wizard/partition_picture_stage.h"

#include <algorithm>

#include "shell/wizard/doctor_composite.h"
#include "shell/wizard/face_cutout.h"
#include "shell/wizard/photo_wizard.h"
#include "shell/wizard/stage_canvas.h"

namespace pellavan {

// The form is 795 by 620, with its four buttons in one row at y 56. Each button name is an action
// that Act handles.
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

// The scroll is given in pixels, not bar steps: bar values 2 and 1 report "40,20".
std::vector<std::pair<std::string, std::string>> PartitionPictureStage::Fields() {
    return {{"points", std::to_string(outline_.Count())},
            {"scroll", std::to_string(ScrollLeft()) + "," + std::to_string(ScrollTop())}};
}

void PartitionPictureStage::LoadImage(const std::string& fileName) {
    // The old photo is dropped first, so an empty name or a failed read leaves no photo, which
    // SetRanges treats as 0 by 0 pixels.
    photo_.reset();
    const SelectPictureStage& select = wizard_.SelectPicture();
    // If the file is the one the select stage already read, its frame is shared instead of being
    // read again.
    if (!fileName.empty() && fileName == select.PhotoFile() && select.Photo()) {
        photo_ = select.Photo();
    } else if (!fileName.empty()) {
        // ReadPicture gives nothing on failure, and photo_ then stays empty.
        if (auto photo = wizard_.ReadPicture(fileName, "The photo"))
            photo_ = std::make_shared<const Frame>(std::move(*photo));
    }
    // SetRanges also puts both bar values back to 0, so a newly loaded photo shows unscrolled.
    SetRanges();
}

void PartitionPictureStage::SetRanges() {
    // This is the photo's excess over the window, counting the bar's thickness and, downwards, the
    // header. A 1000-pixel-wide photo in a 795-wide window gives 1000 + 17 - 795 = 222.
    const int photoWidth = photo_ ? photo_->width : 0, photoHeight = photo_ ? photo_->height : 0;
    const int across = photoWidth + kScrollBarSize - Width();
    const int down = photoHeight + kHeaderHeight + kScrollBarSize - Height();
    // Maximums count 20-pixel steps, taken through Nearest from 222 / 20 = 11.1. A photo with no
    // excess gets a disabled bar with maximum 0.
    horizontal_ = {across > 0, 0, across > 0 ? Nearest(across / double{kScrollStep}) : 0};
    vertical_ = {down > 0, 0, down > 0 ? Nearest(down / double{kScrollStep}) : 0};
}

void PartitionPictureStage::Scroll(int horizontal, int vertical) {
    // With a maximum of 11, Scroll(50, -3) sets 11 and 0. A disabled bar ignores the request and
    // stays at 0.
    horizontal_.value = horizontal_.enabled ? std::clamp(horizontal, 0, horizontal_.maximum) : 0;
    vertical_.value = vertical_.enabled ? std::clamp(vertical, 0, vertical_.maximum) : 0;
}

// Each known action returns true. Any other name returns false, so the caller can handle it
// instead.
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

bool PartitionPictureStage::ClickBackground(int x, int y) {
    // A press on either bar is used up there and never adds an outline point.
    if (ClickScrollBars(x, y)) return true;
    // The photo shows below the header, scrolled, and under neither scroll bar.
    const int right = Width() - kScrollBarInset - kScrollBarSize;
    const int bottom = Height() - kScrollBarInset - kScrollBarSize;
    // Presses outside the visible photo area, or any press while there is no photo, return false
    // and are left to the caller.
    if (!photo_ || x < 0 || x >= right || y < kHeaderHeight || y >= bottom) return false;
    // This converts window pixels to photo pixels. With a scroll of 40 across and 20 down, a press
    // at (100, 200) becomes photo point (100 + 40, 200 - 111) = (140, 89).
    const int px = x - PhotoLeft(), py = y - PhotoTop();
    // px and py are never negative, because the area starts at or after the photo's scrolled
    // corner. A photo smaller than the area can still be missed to its right or below.
    if (px >= photo_->width || py >= photo_->height) return false;
    // Points are kept as 16-bit values, which hold photo coordinates up to 32767.
    outline_.AddPoint(static_cast<int16_t>(px), static_cast<int16_t>(py));
    return true;
}

std::vector<PartitionPictureStage::ScreenLine> PartitionPictureStage::LinesOnScreen() const {
    std::vector<ScreenLine> lines;
    // Each segment is shifted by the same offset that clicks were shifted back by, so the lines
    // stay on the face as the photo scrolls.
    for (const PolygonLine& line : outline_.Lines())
        lines.push_back({line.m_nTrueX1 + PhotoLeft(), line.m_nTrueY1 + PhotoTop(),
                         line.m_nTrueX2 + PhotoLeft(), line.m_nTrueY2 + PhotoTop()});
    return lines;
}

// A press on a scroll bar moves it one step towards the press: on an arrow, or on the track either side
// of the thumb.
bool PartitionPictureStage::ClickScrollBars(int x, int y) {
    const int barRight = Width() - kScrollBarInset - kScrollBarSize;
    const int barBottom = Height() - kScrollBarInset - kScrollBarSize;
    auto step = [](ScrollBar& bar, int along, int start, int end) {
        // A disabled bar, or one with maximum 0, ignores the press; this also keeps the division
        // below away from 0.
        if (!bar.enabled || bar.maximum <= 0) return;
        // The thumb is at the bar's start plus one arrow plus the track scaled by value over
        // maximum. In a 795-wide window the horizontal bar runs from 4 to 774, its track is 736
        // pixels, and value 5 of 11 puts the thumb at 4 + 17 + 334 = 355. A press before that
        // point steps back by one, and a press on or after it steps forward.
        const int track = end - start - 2 * kScrollBarSize;
        const int thumb = start + kScrollBarSize + track * bar.value / bar.maximum;
        bar.value = std::clamp(bar.value + (along < thumb ? -1 : 1), 0, bar.maximum);
    };
    // This is the bottom band from the inset to the vertical bar. A press there is used up even
    // when the bar cannot scroll.
    if (y >= barBottom && y < barBottom + kScrollBarSize && x >= kScrollBarInset && x < barRight) {
        step(horizontal_, x, kScrollBarInset, barRight);
        return true;
    }
    // This is the right band from the header down to the horizontal bar, matching the range the
    // vertical bar is drawn over.
    if (x >= barRight && x < barRight + kScrollBarSize && y >= kHeaderHeight && y < barBottom) {
        step(vertical_, y, kHeaderHeight, barBottom);
        return true;
    }
    return false;
}

void PartitionPictureStage::DrawOwn(FormContent& content) const {
    // The photo and its outline show only in the area below the header and inside the scroll bars.
    const int right = Width() - kScrollBarInset - kScrollBarSize;
    const int bottom = Height() - kScrollBarInset - kScrollBarSize;
    // The photo and lines are drawn into a frame only as big as the visible area, so anything
    // scrolled past its edges is clipped.
    Frame view(right, bottom - kHeaderHeight);
    // Window coordinates are moved up by the header height because the view frame starts at the
    // header's lower edge.
    if (photo_) DrawKeyed(view, *photo_, PhotoLeft(), PhotoTop() - kHeaderHeight, kNoKey);
    for (const ScreenLine& line : LinesOnScreen())
        DrawPenLine(view, line.x1, line.y1 - kHeaderHeight, line.x2, line.y2 - kHeaderHeight, 0, 2);
    content.image = Frame(Width(), Height());
    DrawKeyed(content.image, view, 0, kHeaderHeight, kNoKey);
    // Both bar lengths equal the bands ClickScrollBars tests, so the thumb is drawn where presses
    // are divided.
    AddScrollBar(content, "hscroll", horizontal_, kScrollBarInset, bottom, right - kScrollBarInset, true);
    AddScrollBar(content, "vscroll", vertical_, right, kHeaderHeight, bottom - kHeaderHeight, false);
}

// A scroll bar `length` pixels long from (x, y): a track and, while it can scroll, a thumb where a press
// on the track divides it.
void PartitionPictureStage::AddScrollBar(FormContent& content, const std::string& name, const ScrollBar& bar,
                                         int x, int y, int length, bool across) {
    constexpr Colour kTrack{192, 192, 192}, kDisabledTrack{96, 96, 96}, kThumb{128, 128, 128};
    // Each box starts as a bar-thick square at (x, y), and only its position and size along the
    // bar's direction are then changed.
    auto box = [&](const std::string& part, int along, int size, Colour fill) {
        FormShape shape{name + part, x, y, kScrollBarSize, kScrollBarSize, fill, Colour{64, 64, 64}};
        (across ? shape.x : shape.y) += along;
        (across ? shape.width : shape.height) = size;
        content.shapes.push_back(shape);
    };
    // The track is drawn for every bar, darker when disabled. The arrows and thumb are drawn only
    // when the bar can scroll.
    box("", 0, length, bar.enabled ? kTrack : kDisabledTrack);
    if (!bar.enabled || bar.maximum <= 0) return;
    box("back", 0, kScrollBarSize, kThumb);
    box("forward", length - kScrollBarSize, kScrollBarSize, kThumb);
    const int track = length - 2 * kScrollBarSize;
    // The thumb is centred on the point ClickScrollBars compares against. Value 5 of 11 on a
    // 770-long bar gives 17 + 334 - 8 = 343 from the bar's start.
    box("thumb", kScrollBarSize + track * bar.value / bar.maximum - kScrollBarSize / 2, kScrollBarSize,
        Colour{224, 224, 224});
}

void PartitionPictureStage::Next() {
    std::optional<Frame> cut;
    // With no photo there is nothing to cut, and cut stays empty just as it does when CutOutFace
    // finds no outline.
    if (photo_) cut = CutOutFace(*photo_, outline_.Points());
    if (!cut) {
        wizard_.Beep();  // no outline around an area yet
        return;
    }
    // If the face picture cannot be written, the stage stays visible and unchanged.
    if (!wizard_.WritePicture(kFacePicture, ResizeFace(*cut))) return;
    // The stage hides only after the face is saved.
    SetVisible(false);
    wizard_.EditDoctor().CompositePicture();
}

}  // namespace pellavan

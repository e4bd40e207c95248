#pragma once
#include <string>
#include <vector>

namespace pellavan {

// One picture-button pair: its action and the place of its normal picture. The hover picture lies one pixel
// right of and below it, and a press on either picture runs the action.
struct PictureButton {
    std::string action;
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(int px, int py) const;
};

// The title buttons' pictures are this many pixels square.
constexpr int kTitleButtonSize = 25;

// The minimise, beep and close buttons of a window `width` pixels wide.
std::vector<PictureButton> TitleButtons(int width);

// The button of that action, or nothing.
const PictureButton* ButtonNamed(const std::vector<PictureButton>& buttons, const std::string& action);

// The button at (x, y), or nothing.
const PictureButton* ButtonAt(const std::vector<PictureButton>& buttons, int x, int y);

}  // namespace pellavan

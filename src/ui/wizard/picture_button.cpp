/*
 * Hit-tests picture buttons, counting both the normal picture and its hover copy one pixel down
 * and right. It also places the three title buttons from the window's right edge.
 */
#include "ui/wizard/picture_button.h"

namespace pellavan {

bool PictureButton::Contains(int px, int py) const {
    auto inside = [&](int left, int top) {
        return px >= left && px < left + width && py >= top && py < top + height;
    };
    // The union of the two rectangles: a button at x 10 and 25 wide answers presses from 10 to 35.
    return inside(x, y) || inside(x + 1, y + 1);
}

std::vector<PictureButton> TitleButtons(int width) {
    return {{"minimise", width - 105, 9, kTitleButtonSize, kTitleButtonSize},
            {"beep", width - 73, 9, kTitleButtonSize, kTitleButtonSize},
            {"close", width - 41, 9, kTitleButtonSize, kTitleButtonSize}};
}

const PictureButton* ButtonNamed(const std::vector<PictureButton>& buttons, const std::string& action) {
    for (const auto& button : buttons)
        if (button.action == action) return &button;
    return nullptr;
}

const PictureButton* ButtonAt(const std::vector<PictureButton>& buttons, int x, int y) {
    for (const auto& button : buttons)
        if (button.Contains(x, y)) return &button;
    return nullptr;
}

}  // namespace pellavan

/*
 * Draws an 800 x 600 picture of the visible start-up forms without a screen: each is painted
 * off-screen and copied onto a flat desktop colour. The form named RoleModel goes on the left.
 * Every other visible form goes at one shared spot to its right, so a later one covers an earlier
 * one where they overlap. Shaped forms leave out their see-through colour, so the desktop shows
 * around them.
 */
#include "app/tour/start_windows_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/off_screen_form.h"
#include "platform/system.h"
#include "ui/dialogs/prompt_dialog.h"

namespace pellavan {

namespace {

constexpr int kDesktopWidth = 800, kDesktopHeight = 600;
constexpr uint32_t kDesktopColour = 0x3A6EA5;
// Packs kSeeThroughColour with red in bits 16-23, the layout read from pixels below, so a pixel
// can be compared with it directly.
constexpr uint32_t kSeeThrough =
    uint32_t{kSeeThroughColour.r} << 16 | uint32_t{kSeeThroughColour.g} << 8 | kSeeThroughColour.b;
constexpr const char* kCharacterWindow = "RoleModel";

// Copies `window` onto the desktop with its top-left corner at (left, top), clipped; a shaped window's
// see-through pixels leave the desktop as it was.
void PutOnDesktop(Frame& desktop, const Frame& window, bool shaped, int left, int top) {
    // Starting at -top or -left skips the rows and columns above or left of the desktop. The loop
    // conditions stop at the right and bottom edges.
    for (int y = std::max(0, -top); y < window.height && top + y < desktop.height; ++y) {
        for (int x = std::max(0, -left); x < window.width && left + x < desktop.width; ++x) {
            const uint32_t pixel = window.At(x, y);
            if (shaped && pixel == kSeeThrough) continue;
            desktop.pixels[static_cast<size_t>(top + y) * desktop.width + left + x] = pixel;
        }
    }
}

}  // namespace

Frame StartWindowsPicture(const System& system, FontCache& fonts) {
    Frame desktop(kDesktopWidth, kDesktopHeight, kDesktopColour);
    // Stays null when no visible form has that name; the dialogs are then placed at the left
    // offset with a character width of 0.
    const FormWindow* character = nullptr;
    std::vector<const FormWindow*> dialogs;
    for (const auto& form : system.Forms()) {
        if (!form->Visible()) continue;
        if (form->Name() == kCharacterWindow) {
            character = form.get();
        } else {
            dialogs.push_back(form.get());
        }
    }
    // The pair is placed by the prompt's size, whichever dialog stands beside the character.
    const int characterWidth = character ? character->Content().width : 0;
    // Centres the character and the prompt together: a 200-wide character leaves (800 - 200 -
    // prompt width) / 2 on each side. The max clamps the offset to 0 when they are wider than the
    // desktop.
    const int left = std::max(0, (kDesktopWidth - characterWidth - PromptDialog::kWidth) / 2);
    const int top = std::max(0, (kDesktopHeight - PromptDialog::kHeight) / 2);
    if (character) {
        PutOnDesktop(desktop, PaintFormOffScreen(character->Content(), fonts), character->Content().shaped,
                     left, top);
    }
    // Every dialog goes at the same point, in the order System::Forms lists them.
    for (const FormWindow* dialog : dialogs) {
        PutOnDesktop(desktop, PaintFormOffScreen(dialog->Content(), fonts), dialog->Content().shaped,
                     left + characterWidth, top);
    }
    return desktop;
}

}  // namespace pellavan

/*
 * Checks that StartWindowsPicture paints a HeadlessSystem's shown form windows on an 800 x 600
 * desktop: a shaped character window shows only its drawn pixels, the dialog stands at the
 * character's right edge, and a window given content but never shown is left out. The pair is
 * centred using the character's width and PromptDialog's size rather than the dialog's own size.
 */
#include "app/tour/start_windows_picture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless_system.h"
#include "platform/sdl/font_finder.h"
#include "ui/dialogs/prompt_dialog.h"

namespace pellavan {
namespace {

// kSeeThrough is the character image's fill colour; the desktop must differ from it, or the checks
// that see-through pixels show the desktop would prove nothing.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kSeeThrough = 0xC8C8C8;

// Content alone does not put a window in the picture; the visible flag does, as the frmOptionsMenu
// window below shows.
void Show(System& system, const std::string& name, const FormContent& content) {
    FormWindow& form = system.Form(name);
    form.SetContent(content);
    form.SetVisible(true);
}

// The character's window shows only its character, the dialog stands beside it, both placed by the prompt's
// size as the start window places them, and a hidden window is not there.
TEST(StartWindowsPicture, TheCharacterStandsBesideTheDialogOnTheDesktop) {
    std::ostringstream out;
    HeadlessSystem system(out);
    FormContent character;
    character.width = 100;
    character.height = 200;
    character.shaped = true;
    // Shaped with the see-through background, every image pixel except the red square from 10 to
    // 19 is expected to show the desktop.
    character.background = kSeeThroughColour;
    character.image = Frame(100, 200, kSeeThrough);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) character.image.pixels[y * 100 + x] = kRed;
    Show(system, "RoleModel", character);
    FormContent dialog;
    dialog.width = 300;
    dialog.height = 400;
    dialog.background = Colour{0, 255, 0};
    Show(system, "frmDifficultyMenu", dialog);
    FormContent hidden = dialog;
    hidden.background = Colour{255, 0, 255};
    // Given content but never made visible; its magenta would show just right of the dialog if it
    // were drawn.
    system.Form("frmOptionsMenu").SetContent(hidden);

    FontCache fonts;
    const Frame picture = StartWindowsPicture(system, fonts);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    // Centred as one block: 100 plus the prompt's width across, and the prompt's height down, even
    // though the dialog here is 300 x 400.
    const int left = (800 - 100 - PromptDialog::kWidth) / 2, top = (600 - PromptDialog::kHeight) / 2;
    const uint32_t desktop = picture.At(0, 0);
    EXPECT_NE(desktop, kSeeThrough);
    EXPECT_EQ(picture.At(left + 15, top + 15), kRed);
    EXPECT_EQ(picture.At(left + 5, top + 5), desktop) << "a see-through pixel shows the desktop";
    EXPECT_EQ(picture.At(left + 50, top + 150), desktop);
    // left + 100 is the first column past the 100-wide character, where the dialog begins.
    EXPECT_EQ(picture.At(left + 100, top), kGreen) << "the dialog starts at the character's right edge";
    EXPECT_EQ(picture.At(left + 99, top + 1), desktop);
    // left + 399 is the dialog's last column, 100 + 300 - 1, so left + 400 lies just past it.
    EXPECT_EQ(picture.At(left + 399, top + 399), kGreen);
    EXPECT_EQ(picture.At(left + 400, top + 399), desktop) << "the hidden window is not drawn";
}

}  // namespace
}  // namespace pellavan

/*
 * Checks that PaintFormOffScreen turns form content into a Frame of the form's own size. The frame
 * must show the background, a filled shape and a label's text. Empty content gives a frame of
 * width 0.
 */
#include "platform/sdl/off_screen_form.h"

#include <gtest/gtest.h>

#include "platform/sdl/font_finder.h"

namespace pellavan {
namespace {

// A form painted off screen is the form's size and shows what a window would: background, shapes, text.
TEST(OffScreenForm, PaintsTheFormIntoAFrameOfItsSize) {
    FormContent content;
    content.width = 120;
    content.height = 40;
    content.background = Colour{0, 0, 255};
    content.shapes.push_back(FormShape{"box", 10, 10, 10, 10, Colour{255, 0, 0}, Colour{255, 0, 0}});
    content.labels.push_back(
        FormLabel{"text", 40, 5, 80, 30, "Hello", "Arial", 14, true, Colour{255, 255, 255}});
    FontCache fonts;
    const Frame frame = PaintFormOffScreen(content, fonts);
    ASSERT_EQ(frame.width, 120);
    ASSERT_EQ(frame.height, 40);
    EXPECT_EQ(frame.At(15, 15), 0xFF0000u);
    EXPECT_EQ(frame.At(2, 2), 0x0000FFu);
    EXPECT_EQ(frame.At(119, 39), 0x0000FFu);
    int lit = 0;
    // The label box spans x 40..119 and y 5..34. More than 40 pixels there that differ from the
    // blue background count as drawn text.
    for (int y = 5; y < 35; ++y)
        for (int x = 40; x < 120; ++x) lit += frame.At(x, y) != 0x0000FFu;
    EXPECT_GT(lit, 40) << "the label is drawn";
    EXPECT_EQ(PaintFormOffScreen(FormContent{}, fonts).width, 0);
}

}  // namespace
}  // namespace pellavan

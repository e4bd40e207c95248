/*
 * Checks the dialog style shared by the start windows: the frame lines, hover pictures, title
 * buttons, address labels and control names. PromptFixture builds the start windows over a
 * TestGame and reads what the prompt window shows through its FormContent. Each check therefore
 * looks at drawn content after mouse events or commands, and at the lines the game printed.
 */
#include "ui/dialogs/dialog_style.h"

#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/prompt_dialog.h"
#include "ui/dialogs/start_windows.h"

namespace pellavan {
namespace {

using testing::TestGame;

TEST(DialogStyle, TheFrameIsSixteenLinesLightAboveAndLeftDarkBelowAndRight) {
    // 411 by 556 is the prompt's size.
    const auto lines = LoadBorders(411, 556);
    ASSERT_EQ(lines.size(), 16u);
    auto has = [&](FormLine wanted) {
        for (const FormLine& line : lines) {
            if (line.x1 == wanted.x1 && line.y1 == wanted.y1 && line.x2 == wanted.x2 &&
                line.y2 == wanted.y2 && line.colour == wanted.colour)
                return true;
        }
        return false;
    };
    const Colour light{192, 192, 192}, lightInner{224, 224, 224}, dark{64, 64, 64}, darkInner{128, 128, 128};
    // The outer lines lie on the edges: bottom at 555 = 556 - 1, right at 410 = 411 - 1.
    EXPECT_TRUE(has({0, 0, 411, 0, light}));
    EXPECT_TRUE(has({0, 555, 411, 555, dark}));
    EXPECT_TRUE(has({410, 0, 410, 555, dark}));
    EXPECT_TRUE(has({0, 0, 0, 555, light}));
    // The inner lines lie 3 pixels in, for example the inner right at 407 = 410 - 3, in the paler
    // shades.
    EXPECT_TRUE(has({0, 3, 408, 3, lightInner}));
    EXPECT_TRUE(has({3, 552, 411, 552, darkInner}));
    EXPECT_TRUE(has({407, 3, 407, 552, darkInner}));
    EXPECT_TRUE(has({3, 3, 3, 552, lightInner}));
}

struct PromptFixture {
    // The members are built in this order: game, then windows on its context, then prompt from
    // windows.
    TestGame game;
    StartWindows windows{game.context, [] {}};
    PromptDialog& prompt = windows.Prompt();
    const FormContent& Content() { return prompt.Window().Content(); }
    // Whether the normal and the hover picture of a button show.
    std::pair<bool, bool> Shows(const std::string& action) {
        std::pair<bool, bool> shows{false, false};
        for (const FormPicture& picture : Content().pictures) {
            if (picture.name == action) shows.first = picture.visible;
            if (picture.name == action + "hover") shows.second = picture.visible;
        }
        return shows;
    }
};

TEST(DialogStyle, HoverShowsTheHoverPictureOnePixelRightAndDown) {
    PromptFixture f;
    const FormContent& content = f.Content();
    EXPECT_EQ(content.lines.size(), 16u);
    const FormPicture* normal = nullptr;
    const FormPicture* hover = nullptr;
    for (const FormPicture& picture : content.pictures) {
        if (picture.name == "play") normal = &picture;
        if (picture.name == "playhover") hover = &picture;
    }
    ASSERT_TRUE(normal && hover);
    // The play button's normal picture sits at 72,104, and its hover picture one pixel right and
    // down.
    EXPECT_EQ(normal->x, 72);
    EXPECT_EQ(normal->y, 104);
    EXPECT_EQ(hover->x, 73);
    EXPECT_EQ(hover->y, 105);
    EXPECT_EQ(hover->sourceX, 265) << "the hover picture is right of the normal one in its sheet";

    EXPECT_EQ(f.Shows("play"), std::make_pair(true, false));
    // 80,110 lies inside the normal picture, so the hover picture replaces it.
    f.prompt.MouseMove(80, 110);
    EXPECT_EQ(f.Shows("play"), std::make_pair(false, true));
    // Only normal pictures count for hit testing, so staying on the shifted hover area keeps the
    // state.
    f.prompt.MouseMove(337, 201);  // only on the hover picture: nothing changes
    EXPECT_EQ(f.Shows("play"), std::make_pair(false, true));
    f.prompt.MouseMove(80, 330);  // onto another button
    EXPECT_EQ(f.Shows("play"), std::make_pair(true, false));
    EXPECT_EQ(f.Shows("photo"), std::make_pair(false, true));
    f.prompt.MouseMove(20, 250);  // the background
    EXPECT_EQ(f.Shows("photo"), std::make_pair(true, false));
}

TEST(DialogStyle, TitleButtonsSitTopRightAndBeep) {
    PromptFixture f;
    const struct Case {
        const char* action;
        int x;
    } cases[] = {{"minimise", 411 - 105}, {"beep", 411 - 73}, {"close", 411 - 41}};
    for (const auto& c : cases) {
        bool found = false;
        for (const FormPicture& picture : f.Content().pictures) {
            if (picture.name != c.action) continue;
            found = true;
            EXPECT_EQ(picture.x, c.x) << c.action;
            EXPECT_EQ(picture.y, 9) << c.action;
        }
        EXPECT_TRUE(found) << c.action;
    }
    // A press 2 pixels inside the beep button prints "beep".
    f.prompt.MouseDown(411 - 73 + 2, 12);
    EXPECT_EQ(f.game.TakeOutput(), "beep\n");
}

TEST(DialogStyle, AddressLabelsUnderlineOnHoverAndOpenOnAClick) {
    PromptFixture f;
    // The lambda returns a copy, so each check fetches the label again after a mouse event.
    auto label = [&](const char* name) {
        for (const FormLabel& l : f.Content().labels) {
            if (l.name == name) return l;
        }
        return FormLabel{};
    };
    const FormLabel web = label("lblWeb");
    const FormLabel mail = label("lblMail");
    f.prompt.MouseMove(web.x + 10, web.y + 5);
    // Hovering one label underlines it and clears the underline on the other.
    EXPECT_TRUE(label("lblWeb").underline && label("lblWeb").italic);
    EXPECT_FALSE(label("lblMail").underline);
    f.prompt.MouseMove(mail.x + 10, mail.y + 5);
    EXPECT_FALSE(label("lblWeb").underline);
    EXPECT_TRUE(label("lblMail").underline);
    f.prompt.MouseDown(web.x + 10, web.y + 5);
    f.prompt.MouseDown(mail.x + 10, mail.y + 5);
    // Each click prints one "open" line with that label's address.
    EXPECT_EQ(f.game.TakeOutput(),
              "open http://www.pellavan.example\nopen mailto:support@pellavan.example\n");

    // On the options dialog only the web address opens.
    StyledDialog& options = f.windows.Options();
    // A press 16 pixels below the web label's row hits nothing on the options dialog.
    options.MouseDown(web.x + 10, 448 + 16 + 5);
    EXPECT_EQ(f.game.TakeOutput(), "");
    options.MouseDown(web.x + 10, 448 + 5);
    EXPECT_EQ(f.game.TakeOutput(), "open http://www.pellavan.example\n");
}

TEST(DialogStyle, UnknownControlsAreNamedInTheAnswer) {
    PromptFixture f;
    // An unknown name gives an answer naming the window and the control.
    EXPECT_EQ(f.prompt.Ui("optEasy", ""), "window PellavanPrompt has no control 'optEasy'");
    // Control names match regardless of case, so "BEEP" presses the beep button and answers with
    // an empty text.
    EXPECT_EQ(f.prompt.Ui("BEEP", ""), "");
    EXPECT_EQ(f.game.TakeOutput(), "beep\n");
}

}  // namespace
}  // namespace pellavan

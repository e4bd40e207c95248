#include <gtest/gtest.h>

#include "logic/game_logic_layer.h"
#include "media/graphics/bitmap_fixtures.h"
#include "shell/game_screen.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kGrey;
using testing::kRed;

// A game whose intro screen is a blue background with sprite children described by children-file lines.
struct Scene : testing::TestGame {
    explicit Scene(const std::string& backEnd) {
        context.BackendOverride = backEnd;
        const std::string info = folder.Path() + "/Info/";
        testing::WriteSolidBitmap(info + "bg.bmp", 800, 600, kBlue);
        // 40 x 20: red left half, transparent grey right half.
        testing::WriteBitmap(info + "half.bmp", 40, 20, [](int x, int) { return x < 20 ? kRed : kGrey; });
        // 40 x 20: red left half, green right half.
        testing::WriteBitmap(info + "two.bmp", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
        folder.Write("Info/screens.txt", "\\Info\\intro.txt\n\\Info\\tools.txt\n");
        Object("intro.txt", "hall", "introscreen", "bg.bmp", "0", "0", 800, 600,
               "<CurrentDirectory>\\kids.txt");
        Object("tools.txt", "hall", "tools", "two.bmp", "700", "550", 40, 20);
        Object("a.txt", "button", "a", "half.bmp", "stable+20", "stable", 40, 20);
        Object("b.txt", "button", "b", "half.bmp", "20", "300", 40, 20);
        Object("c.txt", "button", "c", "two.bmp", "stable", "stable", 40, 20);
        Object("hidden.txt", "button", "hidden", "nothing", "0", "0", 0, 0,
               "<CurrentDirectory>\\hiddenkids.txt");
        Object("shown.txt", "button", "shown", "two.bmp", "600", "500", 40, 20);
        Object("gp.txt", "button", "gp", "nothing", "0", "0", 0, 0, "<CurrentDirectory>\\gpkids.txt");
        Object("par.txt", "button", "par", "nothing", "0", "0", 0, 0, "<CurrentDirectory>\\parkids.txt");
        Object("gc.txt", "button", "gc", "two.bmp", "stable", "stable", 40, 20);
        folder.Write(
            "Info/kids.txt",
            "<CurrentDirectory>\\a.txt xpos_100 ypos_100\n<CurrentDirectory>\\b.txt\n"
            "<CurrentDirectory>\\c.txt xpos_-20 ypos_200\n<CurrentDirectory>\\hidden.txt visible_off\n"
            "<CurrentDirectory>\\gp.txt xpos_300 ypos_300\n");
        folder.Write("Info/hiddenkids.txt", "<CurrentDirectory>\\shown.txt\n");
        folder.Write("Info/gpkids.txt", "<CurrentDirectory>\\par.txt xpos_100 ypos_100\n");
        folder.Write("Info/parkids.txt", "<CurrentDirectory>\\gc.txt xpos_10 ypos_10\n");
        GameScreen(context).Load();
        TakeLog();
        Wait(50);
    }
    // An object with one state "default" showing one frame of its picture.
    void Object(const std::string& file, const std::string& type, const std::string& name,
                const std::string& picture, const std::string& screenX, const std::string& screenY, int w,
                int h, const std::string& kids = "nothing") {
        const std::string base = file.substr(0, file.size() - 4);
        folder.Write("Info/" + file, type + "\n" + name + "\n0\n0\n0\n0\n<CurrentDirectory>\\" + base +
                                         "data.txt\n" + kids + "\n\n");
        folder.Write("Info/" + base + "data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\" +
                                                      base + "anim.txt\nnothing\nnothing\n");
        folder.Write("Info/states.txt", "default\nnothing\nshow\nnothing\nx\nx\n");
        if (picture == "nothing") {
            folder.Write("Info/" + base + "anim.txt", "nothing\n");
            return;
        }
        folder.Write("Info/" + base + "anim.txt",
                     "<CurrentDirectory>\\" + picture + "\n<CurrentDirectory>\\" + base +
                         "frames.txt\nshow\n0\nnonloop\nnothing\nf\nstatedone\n");
        folder.Write("Info/" + base + "frames.txt", "f\nnothing\n" + screenX + "\n" + screenY + "\n0\n0\n" +
                                                        std::to_string(w) + "\n" + std::to_string(h) +
                                                        "\nx\n");
    }
    uint32_t At(int x, int y) const { return system.LastFrame().At(x, y); }
};

TEST(FrameComposition, PlacementClippingAndTransparencyByBackEnd) {
    for (const char* backEnd : {"directdraw", "direct3d", "gdi"}) {
        SCOPED_TRACE(backEnd);
        Scene scene(backEnd);
        ASSERT_EQ(scene.context.ActiveBackEnd, backEnd);
        ASSERT_EQ(scene.system.LastFrame().width, 800);
        EXPECT_EQ(scene.At(400, 50), kBlue);  // the background
        // "stable+20": the step moved the object from 100 to 120, and the frame is drawn 20 further on.
        auto a = *scene.context.TheLogicLayer->m_ptrCurrentScreen->Children().Find("a");
        EXPECT_EQ(a->xpos(), 120);
        EXPECT_EQ(scene.At(140, 105), kRed);
        EXPECT_EQ(scene.At(139, 105), kBlue);
        EXPECT_EQ(scene.At(25, 305), kRed);  // an absolute 20: drawn at 20
        // The grey half is see-through except with GDI.
        EXPECT_EQ(scene.At(45, 305), std::string(backEnd) == "gdi" ? kGrey : kBlue);
        EXPECT_EQ(scene.At(5, 205), kGreen);  // half off the left edge: the right half of the picture shows
        EXPECT_EQ(scene.At(25, 205), kBlue);
        EXPECT_EQ(scene.At(605, 505), kBlue);  // a visible child of a hidden parent is not drawn
        EXPECT_EQ(scene.At(115, 115), kRed);   // a grandchild is offset by its parent only: (10+100, 10+100)
        EXPECT_EQ(scene.At(415, 415), kBlue);
    }
}

TEST(FrameComposition, HitTestsFollowThePixelsAndTheBackEnd) {
    for (const char* backEnd : {"directdraw", "gdi", "direct3d"}) {
        SCOPED_TRACE(backEnd);
        Scene scene(backEnd);
        auto screen = scene.context.TheLogicLayer->m_ptrCurrentScreen;
        auto a = *screen->Children().Find("a");
        // The object is at 120, 40 wide; its frame is drawn from 140.
        EXPECT_TRUE(a->AreWeOnTheObject(145, 105));
        EXPECT_FALSE(a->AreWeOnTheObject(140, 105));  // on the frame's edge, not strictly inside it
        EXPECT_FALSE(a->AreWeOnTheObject(165, 105));  // past the object's box
        // Only Direct3D both keeps a readable copy and compares with RGB(200, 200, 200): DirectDraw cannot
        // read its picture, and GDI's transparent colour is black.
        EXPECT_EQ(a->AreWeOnTheObject(160, 105), std::string(backEnd) != "direct3d");
        EXPECT_EQ(a->PeekCurrentState(145, 105, "mouseclick"), "mouseclick");
        EXPECT_EQ(a->PeekCurrentState(145, 500, "mouseclick"), "nothing");
    }
}

TEST(FrameComposition, TheToolTrayIsDrawnOnlyWhileItIsOn) {
    for (const char* backEnd : {"directdraw", "direct3d", "gdi"}) {
        SCOPED_TRACE(backEnd);
        Scene scene(backEnd);
        auto& layer = *scene.context.TheLogicLayer;
        ASSERT_TRUE(layer.m_ptrToolsLayer);
        EXPECT_EQ(scene.At(705, 555), kBlue);  // "off" after start-up
        layer.m_strToolsState = "ON";
        scene.Wait(50);
        EXPECT_EQ(scene.At(705, 555), kRed);
        layer.m_strToolsState = "off";
        scene.Wait(50);
        EXPECT_EQ(scene.At(705, 555), kBlue);
    }
}

TEST(FrameComposition, TheMusicStartsAgainEvery3500Frames) {
    Scene scene("directdraw");
    auto& layer = *scene.context.TheLogicLayer;
    layer.m_nFrameCounter = 3498;
    scene.Wait(50);
    EXPECT_EQ(layer.m_nFrameCounter, 3499);
    scene.Wait(50);
    EXPECT_EQ(layer.m_nFrameCounter, 0);
}

}  // namespace
}  // namespace pellavan

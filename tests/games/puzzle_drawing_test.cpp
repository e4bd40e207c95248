#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/draw_object.h"
#include "games/puzzle_support.h"
#include "media/graphics/device/surface_back_ends.h"
#include "media/graphics/graphics_backend.h"
#include "platform/frame.h"

namespace pellavan {
namespace {

using testing::PuzzleGame;

// The board is drawn through the drawing interface in every back-end: black grid lines, the translucent
// blue active area (here 2 rows by 3 columns), the red target under a piece tool, and the pieces with their
// layers on top (the goal's "red" layer covers the left half of its green picture).
TEST(PuzzleDrawing, EveryBackEndDrawsTheBoardTheAreaTheTargetAndThePieces) {
    for (const char* backEnd : {"directdraw", "gdi", "direct3d"}) {
        SCOPED_TRACE(backEnd);
        PuzzleGame game(testing::BoardText{testing::PuzzleFile(
                            {{.type = "goal", .column = 8, .row = 6, .layers = {"red"}}}, "2", "3")},
                        backEnd);
        GraphicsBackEnd& graphics = *game.context.Graphics;
        game.Mouse(6, 4, "lpipecursormouseover");
        ASSERT_TRUE(graphics.BeginFrame());
        const TransformedVertex white[4] = {{0, 600, 0, 1, 0xFFFFFFFF},
                                            {0, 0, 0, 1, 0xFFFFFFFF},
                                            {800, 600, 0, 1, 0xFFFFFFFF},
                                            {800, 0, 0, 1, 0xFFFFFFFF}};
        graphics.DrawColouredPrimitives(PrimitiveKind::TriangleStrip, white);
        switch (graphics.Kind()) {
            case BackEndKind::Gdi:
                game.object->Refresh(0, 0);
                break;
            case BackEndKind::DirectDraw:
                game.object->RefreshDirectXDD(0, 0);
                break;
            case BackEndKind::Direct3D:
                game.object->RefreshDirectX(0, 0);
                break;
        }
        Frame frame;
        graphics.CopyFrame(frame);
        EXPECT_EQ(frame.At(171, 300), 0x000000u);          // a vertical grid line
        EXPECT_EQ(frame.At(300, 90 + 48 * 5), 0x000000u);  // a horizontal one
        EXPECT_EQ(frame.At(20, 300), 0xFFFFFFu);           // left of the board
        const uint32_t area = frame.At(150, 110);
        EXPECT_GT(area & 0xFF, 0xF0u);  // blue over white
        EXPECT_LT((area >> 16) & 0xFF, 0xB0u);
        EXPECT_EQ(frame.At(300, 250), 0xFFFFFFu);  // outside the active area
        const uint32_t target = frame.At(123 + 6 * 48 + 24, 90 + 4 * 48 + 24);
        EXPECT_GT((target >> 16) & 0xFF, 0xF0u);  // red over white
        EXPECT_LT(target & 0xFF, 0x80u);
        EXPECT_EQ(frame.At(123 + 8 * 48 + 36, 90 + 6 * 48 + 24), 0x00FF00u);  // the goal's picture
        EXPECT_EQ(frame.At(123 + 8 * 48 + 12, 90 + 6 * 48 + 24), 0xFF0000u);  // its layer
    }
}

// The grid and the active area are drawn into a picture once and the picture is blitted each tick: ticks,
// placing a piece, dragging it and dropping it leave the picture as it is; a back-end without such
// pictures asks once too and then draws the board itself; turning the puzzle on again draws it anew.
TEST(PuzzleDrawing, TheBoardPictureIsDrawnOnceAndAgainOnlyWhenTheBoardIsBuiltAgain) {
    for (const char* backEnd : {"directdraw", "gdi", "direct3d"}) {
        SCOPED_TRACE(backEnd);
        PuzzleGame game(testing::BoardText{testing::PuzzleFile({}, "2", "3")}, backEnd);
        GraphicsBackEnd& graphics = *game.context.Graphics;
        auto tick = [&] {
            ASSERT_TRUE(graphics.BeginFrame());
            game.object->Refresh(0, 0);
            graphics.EndFrame();
        };
        EXPECT_EQ(game.puzzle->BoardPicturesDrawn(), 0);
        tick();
        tick();
        game.Mouse(4, 2, "lpipecursormouseover");
        tick();
        game.Mouse(4, 2, "lpipecursormouseclick");
        tick();
        game.Mouse(4, 2, "handmouseclick");
        game.Mouse(6, 3, "handmouseover");
        tick();
        game.Mouse(6, 3, "handmouseclick");
        tick();
        EXPECT_EQ(game.puzzle->BoardPicturesDrawn(), 1);
        game.object->TurnOff();
        game.object->TurnOn();
        tick();
        tick();
        EXPECT_EQ(game.puzzle->BoardPicturesDrawn(), 2);
    }
}

// The target under a piece tool or a dragged piece is a kept picture as well: while the mouse stays in its
// cell a tick leaves the frame as it is, and a move redraws only around the target. A grid line far from
// the target, painted over behind the back-end's back, shows what was drawn again.
TEST(PuzzleDrawing, ATargetThatStaysInItsCellLeavesTheFrameAsItIs) {
    for (const char* backEnd : {"directdraw", "gdi"}) {
        SCOPED_TRACE(backEnd);
        PuzzleGame game(testing::BoardText{testing::PuzzleFile(
                            {{.type = "lpipe", .column = 0, .row = 0, .movable = true}})},
                        backEnd);
        auto& graphics = dynamic_cast<SurfaceBackEnd&>(*game.context.Graphics);
        const SDL_Rect line{123 + 48 * 10, 90 + 48 * 7 + 24, 1, 1};  // a vertical grid line, bottom right
        auto tick = [&] {
            ASSERT_TRUE(graphics.BeginFrame());
            DrawObject(game.context, *game.object, 0, 0);
            graphics.EndFrame();
        };
        auto paintLine = [&] {
            SDL_FillRect(graphics.BackBuffer(), &line,
                         SDL_MapRGB(graphics.BackBuffer()->format, 0x12, 0x34, 0x56));
        };
        auto shown = [&](int x, int y) {
            Frame frame;
            graphics.CopyFrame(frame);
            return frame.At(x, y);
        };
        auto red = [&](int column, int row) {
            const uint32_t pixel = shown(PuzzleGame::CellX(column), PuzzleGame::CellY(row));
            return (pixel >> 16 & 0xFF) > 0x80 && (pixel & 0xFF) < 0x80;
        };
        game.Mouse(4, 2, "lpipecursormouseover");
        tick();
        paintLine();
        tick();
        EXPECT_TRUE(red(4, 2));
        EXPECT_EQ(shown(line.x, line.y), 0x123456u) << "placing, the mouse in its cell";
        game.Mouse(5, 2, "lpipecursormouseover");
        tick();
        EXPECT_TRUE(red(5, 2));
        EXPECT_FALSE(red(4, 2));
        EXPECT_EQ(shown(line.x, line.y), 0x123456u) << "placing, the mouse in the next cell";

        game.Mouse(5, 2, "lpipecursormouseclick");  // the new piece stands on (5, 2)
        game.Mouse(0, 0, "handmouseclick");         // the old one is picked up
        game.Mouse(6, 3, "handmouseover");
        ASSERT_TRUE(game.puzzle->Dragging());
        tick();
        paintLine();
        tick();
        EXPECT_EQ(shown(line.x, line.y), 0x123456u) << "dragging, the mouse in its cell";
    }
}

// The puzzle's own fireworks are drawn after its board and pieces, so a celebrated pipe shows them on its
// picture instead of hiding them.
TEST(PuzzleDrawing, CelebrationFireworksLieOverThePieces) {
    PuzzleGame game(testing::BoardText{testing::PuzzleFile(
                        {{.type = "light", .vx = 10}, {.type = "lpipe", .column = 1}})},
                    "direct3d");
    game.context.UseDirect3D = true;
    game.Send("startpuzzle");
    game.Step();
    ASSERT_EQ(game.puzzle->Effects().size(), 1u);
    EXPECT_NE(game.object->Report().extras.find(" effects=colFireworks running=1"), std::string::npos);
    GraphicsBackEnd& graphics = *game.context.Graphics;
    ASSERT_TRUE(graphics.BeginFrame());
    game.object->RefreshDirectX(0, 0);
    Frame frame;
    graphics.CopyFrame(frame);
    int sparkled = 0;  // pixels of the pipe's green picture that particles brightened
    for (int y = 90; y < 138; ++y)
        for (int x = 171; x < 219; ++x) sparkled += frame.At(x, y) != 0x00FF00u;
    EXPECT_GT(sparkled, 0);
}

}  // namespace
}  // namespace pellavan

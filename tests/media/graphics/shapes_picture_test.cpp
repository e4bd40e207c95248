/*
 * Checks that a board of coloured shapes drawn once into a picture gives the same frame as drawing
 * those shapes directly. It runs for DirectDraw at 32 and 16 bits, GDI and Direct3D. Two instances
 * of each back end draw side by side. live draws the noise, the shapes and the sprite each frame.
 * kept draws the noise, the board from DrawShapesOnce and the sprite. The frames from CopyFrame
 * must then match pixel for pixel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/device/direct3d_back_end.h"
#include "media/graphics/device/surface_back_ends.h"
#include "media/graphics/graphics_backend.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::WriteBitmap;
using testing::WriteSolidBitmap;

// Builds a vertex from position and colour only; other fields keep their defaults.
TransformedVertex At(float x, float y, uint32_t colour) {
    TransformedVertex v;
    v.x = x;
    v.y = y;
    v.diffuse = colour;
    return v;
}

// A translucent rectangle, another partly off the screen, and opaque lines (one slanted) across both.
std::vector<ColouredShapes> Shapes() {
    return {
        {PrimitiveKind::TriangleStrip,
         {At(100, 300, 0x6F0000FF), At(100, 90, 0x6F0000FF), At(420, 300, 0x6F0000FF),
          At(420, 90, 0x6F0000FF)}},
        {PrimitiveKind::TriangleStrip,
         {At(700, 620, 0xAFFF0000), At(700, 500, 0xAFFF0000), At(830, 620, 0xAFFF0000),
          At(830, 500, 0xAFFF0000)}},
        {PrimitiveKind::LineList,
         {At(123, 90, 0xFF000000), At(123, 400, 0xFF000000), At(75, 138, 0xFF000000),
          At(699, 138, 0xFF000000), At(10, 10, 0xFF123456), At(300, 207, 0xFF123456)}},
    };
}

// Pairs a label for the trace with a factory that builds a fresh back end on the given context.
struct BackEnds {
    const char* name;
    std::function<std::unique_ptr<GraphicsBackEnd>(MediaContext&)> make;
};

// Drawn through its picture, a board of shapes gives exactly the pixels that drawing the shapes gives, over
// a background of every colour, at 32 and 16 bits and with Direct3D's software renderer; and a later frame
// that redraws only where a sprite moved blends the picture once, not over its own earlier blend.
TEST(ShapesPicture, BlendsExactlyAsTheShapesThemselvesInEveryFrame) {
    testing::BackEndGame g;
    WriteBitmap(g.Path("noise.bmp"), 800, 600, [](int x, int y) {
        // Gives neighbouring pixels widely different colours, masked to 24 bits, so any blending
        // error changes some pixel.
        return (static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u) & 0xFFFFFFu;
    });
    WriteSolidBitmap(g.Path("sprite.bmp"), 40, 40, 0x00FF00);
    const BackEnds kinds[] = {
        {"directdraw 32", [](MediaContext& c) { return std::make_unique<DirectDrawBackEnd>(c); }},
        {"directdraw 16",
         [](MediaContext& c) { return std::make_unique<DirectDrawBackEnd>(c, std::vector<int>{16}); }},
        {"gdi", [](MediaContext& c) { return std::make_unique<GdiBackEnd>(c); }},
        {"direct3d", [](MediaContext& c) { return std::make_unique<Direct3DBackEnd>(c); }},
    };
    const auto shapes = Shapes();
    for (const BackEnds& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto live = kind.make(g.game.context);
        // Two instances keep separate pictures and frames, so each frame can be compared with the
        // other.
        auto kept = kind.make(g.game.context);
        ASSERT_TRUE(live->SetUpGraphics() && kept->SetUpGraphics());
        auto liveNoise = live->LoadPicture(g.Path("noise.bmp"));
        auto liveSprite = live->LoadPicture(g.Path("sprite.bmp"));
        auto keptNoise = kept->LoadPicture(g.Path("noise.bmp"));
        auto keptSprite = kept->LoadPicture(g.Path("sprite.bmp"));
        // The board is made once before any frame, with its picture and the position (board.x,
        // board.y) to draw it at.
        const DrawnShapes board = kept->DrawShapesOnce(shapes);
        ASSERT_TRUE(board.picture);
        // The second frame moves the sprite, which checks the existing comment's redraw case.
        for (int spriteX : {200, 260}) {
            SCOPED_TRACE(spriteX);
            ASSERT_TRUE(live->BeginFrame() && kept->BeginFrame());
            live->DrawFrameRect(*liveNoise, 0, 0, 800, 600, 0, 0);
            for (const ColouredShapes& shape : shapes)
                live->DrawColouredPrimitives(shape.kind, shape.vertices);
            live->DrawFrameRect(*liveSprite, 0, 0, 40, 40, spriteX, 150);
            live->EndFrame();
            kept->DrawFrameRect(*keptNoise, 0, 0, 800, 600, 0, 0);
            kept->DrawFrameRect(*board.picture, 0, 0, board.picture->Width(), board.picture->Height(),
                                board.x, board.y);
            kept->DrawFrameRect(*keptSprite, 0, 0, 40, 40, spriteX, 150);
            kept->EndFrame();
            Frame expected, got;
            live->CopyFrame(expected);
            kept->CopyFrame(got);
            ASSERT_EQ(got.pixels.size(), expected.pixels.size());
            int differing = 0;
            // Counts the differing pixels so that a failure reports how many there are, not just
            // the first.
            for (size_t i = 0; i < got.pixels.size(); ++i) differing += got.pixels[i] != expected.pixels[i];
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
}  // namespace pellavan

#include "media/graphics/device/blit_list.h"
#include "media/graphics/device/dirty_tiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/graphics_backend.h"
#include "support/rect_text.h"

namespace pellavan {
namespace {

TEST(DirtyTiles, MarkedTilesReadAsRectanglesClippedToTheScreen) {
    const struct {
        const char* what;
        std::vector<SDL_Rect> marked;
        const char* areas;
    } cases[] = {
        {"nothing", {}, ""},
        {"inside one tile", {{5, 5, 10, 10}}, "0,0 32x32;"},
        {"exactly one tile, starting on its edge", {{32, 0, 32, 32}}, "32,0 32x32;"},
        {"one pixel either side of a tile edge", {{31, 40, 2, 1}}, "0,32 64x32;"},
        {"across many tiles of a row", {{40, 40, 100, 10}}, "32,32 128x32;"},
        {"the same run in the rows below joins them", {{0, 0, 64, 70}}, "0,0 64x96;"},
        {"runs that differ stay apart", {{0, 0, 64, 32}, {0, 32, 32, 32}}, "0,0 64x32;0,32 32x32;"},
        {"two runs in a row", {{0, 0, 10, 10}, {100, 0, 10, 10}}, "0,0 32x32;96,0 32x32;"},
        {"off the top left", {{-50, -50, 60, 60}}, "0,0 32x32;"},
        {"off the bottom right: the last tiles are cut", {{790, 590, 50, 50}}, "768,576 32x24;"},
        {"wholly off the screen", {{900, 0, 10, 10}, {0, -20, 10, 20}}, ""},
        {"of no size", {{10, 10, 0, 5}, {10, 10, 5, -1}}, ""},
        {"the whole screen", {{-10, -10, 900, 700}}, "0,0 800x600;"},
    };
    for (const auto& c : cases) {
        DirtyTiles tiles;
        for (const SDL_Rect& r : c.marked) tiles.Mark(r);
        EXPECT_EQ(testing::DescribeRects(tiles.Areas()), c.areas) << c.what;
        tiles.Clear();
        EXPECT_EQ(testing::DescribeRects(tiles.Areas()), "") << c.what << ", cleared";
    }
}

TEST(DirtyTiles, ARectangleReachesEachAreaItTouchesOnce) {
    DirtyTiles tiles;
    tiles.Mark({0, 0, 64, 64});   // one area of four tiles
    tiles.Mark({96, 0, 32, 32});  // another
    tiles.Mark({0, 500, 32, 32});
    ASSERT_EQ(tiles.Areas().size(), 3u);
    auto reached = [&](SDL_Rect r) {
        std::vector<SDL_Rect> areas;
        tiles.ForEachAreaReached(r, [&](size_t area) { areas.push_back(tiles.Areas()[area]); });
        return testing::DescribeRects(areas);
    };
    EXPECT_EQ(reached({0, 0, 200, 64}), "0,0 64x64;96,0 32x32;");
    EXPECT_EQ(reached({-100, -100, 2000, 2000}), "0,0 64x64;96,0 32x32;0,480 32x64;");
    EXPECT_EQ(reached({64, 0, 32, 32}), "") << "the unmarked tile between them";
    EXPECT_EQ(reached({5, 5, 0, 0}), "");
}

TEST(BlitList, ChangedAreasAreWhereTheListsDifferBetweenTheirCommonEnds) {
    // Two pictures told apart by their addresses alone; nothing is drawn.
    const std::shared_ptr<SDL_Surface> a(std::shared_ptr<SDL_Surface>(),
                                         reinterpret_cast<SDL_Surface*>(0x10));
    const std::shared_ptr<SDL_Surface> b(std::shared_ptr<SDL_Surface>(),
                                         reinterpret_cast<SDL_Surface*>(0x20));
    auto blit = [](const std::shared_ptr<SDL_Surface>& picture, int x, int y, uint64_t content = 1) {
        return Blit{picture, content, SDL_Rect{0, 0, 10, 10}, SDL_Rect{x, y, 10, 10}};
    };
    const Blit ground{a, 1, SDL_Rect{0, 0, 800, 600}, SDL_Rect{0, 0, 800, 600}};
    const struct {
        const char* what;
        std::vector<Blit> before, after;
        const char* changed;
    } cases[] = {
        {"the same", {ground, blit(b, 5, 5)}, {ground, blit(b, 5, 5)}, ""},
        {"moved far",
         {ground, blit(b, 0, 0), blit(b, 100, 0)},
         {ground, blit(b, 0, 0), blit(b, 300, 0)},
         "96,0 32x32;288,0 32x32;"},
        {"moved a little", {ground, blit(b, 100, 0)}, {ground, blit(b, 105, 2)}, "96,0 32x32;"},
        {"two moved, one between them not",
         {ground, blit(b, 0, 0), blit(a, 300, 300), blit(b, 600, 0)},
         {ground, blit(b, 5, 0), blit(a, 300, 300), blit(b, 605, 0)},
         "0,0 32x32;576,0 64x32;"},
        {"added at the end", {ground}, {ground, blit(b, 50, 60)}, "32,32 32x64;"},
        {"taken out of the middle",
         {ground, blit(b, 1, 1), blit(b, 50, 50)},
         {ground, blit(b, 50, 50)},
         "0,0 32x32;"},
        {"drawn in another order",
         {ground, blit(a, 0, 0), blit(b, 5, 5)},
         {ground, blit(b, 5, 5), blit(a, 0, 0)},
         "0,0 32x32;"},
        {"new pixels in the same place",
         {ground, blit(b, 7, 7, 1)},
         {ground, blit(b, 7, 7, 2)},
         "0,0 32x32;"},
        {"moved at both ends, the one between kept",
         {ground, blit(b, 0, 0), blit(a, 300, 300), blit(b, 580, 0)},
         {ground, blit(b, 5, 0), blit(a, 300, 300), blit(b, 585, 0)},
         "0,0 32x32;576,0 32x32;"},
        {"the background changed",
         {ground, blit(b, 7, 7)},
         {blit(a, 0, 0, 9), blit(b, 7, 7)},
         "0,0 800x600;"},
    };
    for (const auto& c : cases) {
        DirtyTiles changed;
        MarkChangedAreas(c.before, c.after, changed);
        EXPECT_EQ(testing::DescribeRects(changed.Areas()), c.changed) << c.what;
    }
}

// Frames drawn only where they changed come out as the same frames drawn whole on a fresh back-end, with
// every back-end: sprites moving over each other, one taken away and brought back in another
// order, a large picture with holes moving over most of the screen (then the frame is drawn whole over
// the last one), two moving on either side of one that stays under them, and a picture refilled with new
// pixels.
TEST(BlitList, FramesDrawnWhereTheyChangedEqualFramesDrawnWhole) {
    using testing::kBlue;
    using testing::kGrey;
    using testing::kRed;
    testing::BackEndGame g;
    testing::WriteBitmap(g.Path("ground.bmp"), 800, 600, [](int x, int y) {
        return static_cast<uint32_t>((x % 256) << 16 | (y % 256) << 8 | 9);
    });
    testing::WriteBitmap(g.Path("disc.bmp"), 30, 30, [&](int x, int y) {
        return (x - 15) * (x - 15) + (y - 15) * (y - 15) < 200 ? kRed : kGrey;
    });
    testing::WriteBitmap(g.Path("bar.bmp"), 60, 8, [&](int x, int) { return x < 40 ? kBlue : kGrey; });
    testing::WriteBitmap(g.Path("disc2.bmp"), 30, 30, [&](int x, int) { return x < 20 ? 0x00FF00u : kGrey; });
    testing::WriteBitmap(g.Path("big.bmp"), 700, 520,
                         [&](int x, int y) { return (x / 20 + y / 20) % 2 ? 0x804020u : kGrey; });
    struct Placed {
        const char* picture;
        int x, y;
    };
    const std::vector<std::vector<Placed>> frames = {
        {{"disc", 10, 10}, {"bar", 100, 100}},
        {{"disc", 10, 10}, {"bar", 100, 100}},
        {{"disc", 25, 14}, {"bar", 100, 100}},
        {{"disc", 25, 14}},
        {{"big", 40, 30}, {"disc", 25, 14}},
        {{"big", 60, 50}, {"disc", 25, 14}},
        {{"bar", 20, 20}, {"disc", 25, 14}},
        {{"bar", 20, 20}, {"disc", 25, 14}, {"bar", 200, 200}},
        {{"bar", 24, 22}, {"disc", 25, 14}, {"bar", 210, 205}},
        {{"bar", 20, 20}, {"disc", 25, 14}, {"disc2", 300, 300}},
    };
    for (BackEndKind kind : testing::kAllKinds) {
        auto drawn = g.SetUp(kind);
        std::map<std::string, std::shared_ptr<Picture>> pictures;
        for (const char* name : {"ground", "disc", "bar", "big"})
            pictures[name] = drawn->LoadPicture(g.Path(std::string(name) + ".bmp"));
        // A Direct3D picture stays as it is when loaded again: the refilled frame is for the others.
        const size_t count = frames.size() - (kind == BackEndKind::Direct3D ? 1 : 0);
        for (size_t i = 0; i < count; ++i) {
            // Before the last frame the disc's picture is filled with other pixels.
            if (i + 1 == frames.size()) {
                pictures["disc"] = drawn->LoadPicture(g.Path("disc2.bmp"), pictures["disc"]);
                pictures["disc2"] = pictures["disc"];
            }
            drawn->BeginFrame();
            drawn->DrawFrameRect(*pictures["ground"], 0, 0, 800, 600, 0, 0);
            for (const Placed& p : frames[i]) {
                const Picture& picture = *pictures[p.picture];
                drawn->DrawFrameRect(picture, 0, 0, picture.Width(), picture.Height(), p.x, p.y);
            }
            drawn->EndFrame();
            Frame partly;
            drawn->CopyFrame(partly);

            auto whole = g.SetUp(kind);
            whole->BeginFrame();
            whole->DrawFrameRect(*whole->LoadPicture(g.Path("ground.bmp")), 0, 0, 800, 600, 0, 0);
            for (const Placed& p : frames[i]) {
                const bool refilled = i + 1 == frames.size() && std::string(p.picture) != "bar";
                auto picture =
                    whole->LoadPicture(g.Path(refilled ? "disc2.bmp" : std::string(p.picture) + ".bmp"));
                whole->DrawFrameRect(*picture, 0, 0, picture->Width(), picture->Height(), p.x, p.y);
            }
            whole->EndFrame();
            Frame expected;
            whole->CopyFrame(expected);
            ASSERT_EQ(partly.pixels, expected.pixels) << BackEndName(kind) << " frame " << i;
        }
    }
}

// Direct3D lists its geometry among the blits: frames in which sparks stay while what is beside them moves,
// move, go, come back with a translucent strip and a stretched picture, drawn only where they changed, come
// out as the same frames drawn whole; sparks drawn again are added once, not over their earlier colours.
TEST(BlitList, GeometryAmongTheBlitsIsDrawnAgainWithAllUnderIt) {
    using testing::kGrey;
    testing::BackEndGame g;
    testing::WriteBitmap(g.Path("ground.bmp"), 800, 600, [](int x, int y) {
        return static_cast<uint32_t>((x % 256) << 16 | (y % 256) << 8 | 9);
    });
    testing::WriteBitmap(g.Path("disc.bmp"), 30, 30, [&](int x, int y) {
        return (x - 15) * (x - 15) + (y - 15) * (y - 15) < 200 ? 0x2040FFu : kGrey;
    });
    testing::WriteBitmap(g.Path("spark.bmp"), 8, 8,
                         [](int x, int y) { return static_cast<uint32_t>(0x101010 * ((x + y) % 8 + 4)); });
    struct Sparks {
        float x, y;  // the first of a row of five sparks 3.5 pixels apart
    };
    struct Scene {
        std::vector<Sparks> sparks;
        int discX;       // a disc in the top row of tiles, beside the first sparks
        bool strip;      // a translucent strip across the disc
        int stretchedX;  // the disc stretched to twice its width there, or -1
    };
    // The first sparks lie across four tiles; the disc moving beside them makes the tiles above and below
    // two areas.
    const std::vector<Scene> scenes = {
        {{{20, 30}, {200, 100}}, 70, false, -1},
        {{{20, 30}, {200, 100}}, 75, false, -1},
        {{{23.5f, 33.25f}, {200, 100}}, 75, false, -1},
        {{{-3.0f, 597.5f}}, 75, false, -1},
        {{}, 75, false, -1},
        {{{150, 120}}, 75, true, 300},
        {{{150, 120}}, 75, true, 300},
        {{{150, 121}}, 75, true, 260},
    };
    struct Drawn {
        std::unique_ptr<GraphicsBackEnd> backEnd;
        std::shared_ptr<Picture> ground, disc, spark;
    };
    auto setUp = [&] {
        Drawn d;
        d.backEnd = g.SetUp(BackEndKind::Direct3D);
        d.ground = d.backEnd->LoadPicture(g.Path("ground.bmp"));
        d.disc = d.backEnd->LoadPicture(g.Path("disc.bmp"));
        d.spark = d.backEnd->LoadParticleTexture(g.Path("spark.bmp"));
        EXPECT_TRUE(d.ground && d.disc && d.spark);
        return d;
    };
    auto draw = [&](const Drawn& d, const Scene& scene) {
        GraphicsBackEnd& backEnd = *d.backEnd;
        const Picture &ground = *d.ground, &disc = *d.disc;
        backEnd.BeginFrame();
        backEnd.DrawFrameRect(ground, 0, 0, 800, 600, 0, 0);
        backEnd.DrawFrameRect(disc, 0, 0, 30, 30, 140, 110);
        backEnd.DrawFrameRect(disc, 0, 0, 30, 30, scene.discX, 0);
        for (const Sparks& row : scene.sparks) {
            std::vector<TransformedVertex> points(5);
            for (size_t i = 0; i < points.size(); ++i) {
                points[i].x = row.x + 3.5f * static_cast<float>(i);
                points[i].y = row.y;
                points[i].diffuse = 0xC0FF8040;
            }
            backEnd.DrawPointSprites(d.spark.get(), points, PointSpriteStyle{});
        }
        if (scene.strip) {
            const TransformedVertex strip[4] = {{135, 140, 0, 1, 0x8000FF00},
                                                {135, 125, 0, 1, 0x8000FF00},
                                                {175.5f, 140, 0, 1, 0x8000FF00},
                                                {175.5f, 125, 0, 1, 0x8000FF00}};
            backEnd.DrawColouredPrimitives(PrimitiveKind::TriangleStrip, strip);
        }
        if (scene.stretchedX >= 0) backEnd.DrawFrameRect(disc, 0, 0, 60, 30, scene.stretchedX, 200);
        backEnd.DrawFrameRect(disc, 0, 0, 30, 30, 145, 118);
        backEnd.EndFrame();
    };
    const Drawn drawn = setUp();
    for (size_t i = 0; i < scenes.size(); ++i) {
        draw(drawn, scenes[i]);
        Frame partly;
        drawn.backEnd->CopyFrame(partly);
        const Drawn whole = setUp();
        draw(whole, scenes[i]);
        Frame expected;
        whole.backEnd->CopyFrame(expected);
        ASSERT_EQ(partly.pixels, expected.pixels) << "frame " << i;
    }
}

// A frame over the last one that changes most of the screen leaves a translucent picture it did not move
// as the last frame showed it, blended once: drawn again over its own drawing, it would blend twice.
TEST(BlitList, ATranslucentPictureIsBlendedOnceWhenMostOfTheScreenChanges) {
    testing::BackEndGame g;
    testing::WriteBitmap(g.Path("big.bmp"), 680, 540,
                         [](int x, int y) { return (x / 16 + y / 16) % 2 ? 0x2060A0u : testing::kGrey; });
    TransformedVertex corner[4];
    const float xs[] = {720, 720, 790, 790}, ys[] = {595, 560, 595, 560};
    for (int i = 0; i < 4; ++i) {
        corner[i].x = xs[i];
        corner[i].y = ys[i];
        corner[i].diffuse = 0x80FF8000;
    }
    const std::vector<ColouredShapes> shapes{
        {PrimitiveKind::TriangleStrip, std::vector<TransformedVertex>(corner, corner + 4)}};
    for (BackEndKind kind : {BackEndKind::DirectDraw, BackEndKind::Gdi}) {
        SCOPED_TRACE(BackEndName(kind));
        auto drawn = g.SetUp(kind);
        const DrawnShapes board = drawn->DrawShapesOnce(shapes);
        ASSERT_TRUE(board.picture);
        const auto big = drawn->LoadPicture(g.Path("big.bmp"));
        // The board, then the big picture at (at, at), which moves over most of the screen but not the board.
        auto boardPixelsWith = [&](int at) {
            drawn->BeginFrame();
            drawn->DrawFrameRect(*board.picture, 0, 0, board.picture->Width(), board.picture->Height(),
                                 board.x, board.y);
            drawn->DrawFrameRect(*big, 0, 0, big->Width(), big->Height(), at, at);
            drawn->EndFrame();
            Frame frame;
            drawn->CopyFrame(frame);
            std::vector<uint32_t> pixels;
            for (int y = board.y; y < board.y + board.picture->Height(); ++y) {
                for (int x = board.x; x < board.x + board.picture->Width(); ++x)
                    pixels.push_back(frame.At(x, y));
            }
            return pixels;
        };
        const std::vector<uint32_t> first = boardPixelsWith(0);
        EXPECT_NE(first, std::vector<uint32_t>(first.size(), 0u)) << "the board is drawn";
        EXPECT_EQ(boardPixelsWith(10), first);
    }
}

}  // namespace
}  // namespace pellavan

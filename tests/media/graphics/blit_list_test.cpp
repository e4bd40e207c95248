#include "media/graphics/device/blit_list.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/graphics_backend.h"
#include "support/rect_text.h"

namespace pellavan {
namespace {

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
         "100,0 10x10;300,0 10x10;"},
        {"moved a little: one area", {ground, blit(b, 100, 0)}, {ground, blit(b, 105, 2)}, "100,0 15x12;"},
        {"added at the end", {ground}, {ground, blit(b, 50, 60)}, "50,60 10x10;"},
        {"taken out of the middle",
         {ground, blit(b, 1, 1), blit(b, 50, 50)},
         {ground, blit(b, 50, 50)},
         "1,1 10x10;"},
        {"drawn in another order",
         {ground, blit(a, 0, 0), blit(b, 5, 5)},
         {ground, blit(b, 5, 5), blit(a, 0, 0)},
         "0,0 15x15;"},
        {"new pixels in the same place",
         {ground, blit(b, 7, 7, 1)},
         {ground, blit(b, 7, 7, 2)},
         "7,7 10x10;"},
        {"the background changed",
         {ground, blit(b, 7, 7)},
         {blit(a, 0, 0, 9), blit(b, 7, 7)},
         "0,0 800x600;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testing::DescribeRects(ChangedAreas(c.before, c.after)), c.changed) << c.what;
}

// Frames drawn only where they changed come out as the same frames drawn whole on a fresh back-end, with
// both back-ends that draw so: sprites moving over each other, one taken away and brought back in another
// order, and a picture refilled with new pixels.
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
    struct Placed {
        const char* picture;
        int x, y;
    };
    const std::vector<std::vector<Placed>> frames = {
        {{"disc", 10, 10}, {"bar", 100, 100}}, {{"disc", 10, 10}, {"bar", 100, 100}},
        {{"disc", 25, 14}, {"bar", 100, 100}}, {{"disc", 25, 14}},
        {{"bar", 20, 20}, {"disc", 25, 14}},   {{"bar", 20, 20}, {"disc", 25, 14}, {"disc2", 300, 300}},
    };
    for (BackEndKind kind : {BackEndKind::DirectDraw, BackEndKind::Gdi}) {
        auto drawn = g.SetUp(kind);
        std::map<std::string, std::shared_ptr<Picture>> pictures;
        for (const char* name : {"ground", "disc", "bar"})
            pictures[name] = drawn->LoadPicture(g.Path(std::string(name) + ".bmp"));
        for (size_t i = 0; i < frames.size(); ++i) {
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

}  // namespace
}  // namespace pellavan

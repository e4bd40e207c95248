/*
 * Tests SurfaceView, which copies a frame's pixels into a box on an SDL window surface and sends
 * only the changed window rectangles to the display. Each test opens a window on the dummy video
 * driver, so the surface is plain memory. Show is called repeatedly, and LastUpdate is checked
 * through DescribeRects along with single pixels read back by Shown. Forget, a moved box, a scaled
 * box and a FrameChanges fed by a FrameSource each decide how much is compared and sent.
 */
#include "platform/sdl/surface_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/frame.h"
#include "support/rect_text.h"

namespace pellavan {
namespace {

// A window of SDL's dummy video driver, whose surface is plain memory.
class SurfaceViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* Open(int width, int height) {
        window_ = SDL_CreateWindow("view", 0, 0, width, height, 0);
        return window_;
    }
    // Reads one window pixel as a 32-bit value; pitch is in bytes, so pitch / 4 is pixels per row,
    // and the top byte is masked off so only colour is compared.
    uint32_t Shown(int x, int y) const {
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
    // Wraps a Frame without copying, with a row stride of width * 4 bytes for packed 32-bit
    // pixels.
    static FramePixels Pixels(const Frame& frame) {
        return {frame.pixels.data(), frame.width, frame.height, frame.width * 4};
    }

    SDL_Window* window_ = nullptr;
    const FrameChanges unknown_;  // nothing said about what changed
};

TEST_F(SurfaceViewTest, OnlyTheChangedPartsOfAFrameReachTheDisplay) {
    ASSERT_TRUE(Open(1000, 600));
    SurfaceView view(window_);
    // The 800-wide frame is centred in the 1000-wide window, leaving black bars at x 0..99 and
    // 900..999.
    const SDL_Rect box{100, 0, 800, 600};
    Frame frame(800, 600, 0x00FF00);
    view.Show(Pixels(frame), box, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "0,0 1000x600;")
        << "the first frame and the bars, whole";
    EXPECT_EQ(Shown(50, 10), 0u);
    EXPECT_EQ(Shown(100, 0), 0x00FF00u);

    view.Show(Pixels(frame), box, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "") << "the same frame again";

    // Neighbouring rows join into one rectangle spanning both; a row further down is one of its own.
    frame.pixels[20 * 800 + 10] = 0x0000FF;
    // Frame x 10 on row 20 lands at window x 110, and frame x 700 on row 21 at window x 800, so
    // the joined band is 800 - 110 + 1 = 691 wide and 2 high.
    frame.pixels[21 * 800 + 700] = 0xFF0000;
    // Frame (799, 500) shifted by the box's x of 100 is window (899, 500).
    frame.pixels[500 * 800 + 799] = 0xFFFFFF;
    view.Show(Pixels(frame), box, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "110,20 691x2;899,500 1x1;");
    EXPECT_EQ(Shown(110, 20), 0x0000FFu);
    EXPECT_EQ(Shown(800, 21), 0xFF0000u);
    EXPECT_EQ(Shown(899, 500), 0xFFFFFFu);

    // After Forget, nothing already shown is trusted, so the next Show redraws the whole window
    // even though the frame is unchanged.
    view.Forget();
    view.Show(Pixels(frame), box, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "0,0 1000x600;")
        << "a window that lost what it showed";
    view.Show(Pixels(frame), SDL_Rect{0, 0, 800, 600}, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "0,0 1000x600;") << "a frame that moved";
    EXPECT_EQ(Shown(900, 300), 0u) << "where the frame was is black";
}

// A source that says where each of its frames changed.
class TellingSource final : public FrameSource {
  public:
    FramePixels Pixels() const override { return {}; }
    void CopyTo(Frame&) const override {}
    // Reports this frame's number, the previous one as number - 1, and the 800x600 size, so
    // consecutive numbers chain into a known history.
    FrameChange Change() const override { return {number, number - 1, areas, 800, 600}; }

    uint64_t number = 1;
    std::vector<FrameArea> areas;
};

TEST_F(SurfaceViewTest, TheAreasAFrameIsSaidToHaveChangedAloneAreCopiedAndSent) {
    ASSERT_TRUE(Open(1000, 600));
    SurfaceView view(window_);
    const SDL_Rect box{100, 0, 800, 600};
    Frame frame(800, 600, 0x00FF00);
    TellingSource source;
    FrameChanges changes;
    changes.Presented(source);
    view.Show(Pixels(frame), box, changes);
    changes.CaughtUp();

    // Areas meeting the same rows go out as one band; a change outside the areas is not looked for.
    frame.pixels[20 * 800 + 10] = 0x0000FF;
    frame.pixels[21 * 800 + 700] = 0xFF0000;
    frame.pixels[400 * 800 + 400] = 0xFFFFFF;
    source.number = 2;
    // The first two areas share rows 0..31 and span frame x 0 to 736, giving window 100,0 736x32.
    // The change at (400, 400) lies in no area, so it stays unseen.
    source.areas = {{0, 0, 32, 32}, {672, 0, 64, 32}, {0, 500, 800, 1}};
    changes.Presented(source);
    view.Show(Pixels(frame), box, changes);
    changes.CaughtUp();
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "100,0 736x32;100,500 800x1;");
    EXPECT_EQ(Shown(110, 20), 0x0000FFu);
    EXPECT_EQ(Shown(800, 21), 0xFF0000u);
    EXPECT_EQ(Shown(500, 400), 0x00FF00u);

    // Back to a frame shown before, with nothing said: the rows copied by areas are compared again.
    frame.pixels[20 * 800 + 10] = 0x00FF00;
    // With no changes reported, the whole frame is compared, so the (400, 400) change skipped
    // above now reaches the display.
    view.Show(Pixels(frame), box, unknown_);
    EXPECT_EQ(Shown(110, 20), 0x00FF00u);
    EXPECT_EQ(Shown(500, 400), 0xFFFFFFu);
}

TEST_F(SurfaceViewTest, AScaledFrameIsDrawnWholeOnlyWhenItChangedAndWholeMultiplesStaySharp) {
    ASSERT_TRUE(Open(1600, 1200));
    SurfaceView view(window_);
    Frame frame(800, 600, 0x000000);
    frame.pixels[1 * 800 + 1] = 0xFF0000;
    // The 800x600 frame is doubled to fill the 1600x1200 window, so frame pixel (1, 1) covers
    // window pixels 2..3 on both axes.
    const SDL_Rect doubled{0, 0, 1600, 1200};
    view.Show(Pixels(frame), doubled, unknown_);
    // Black at (1, 1) and (4, 4) beside the red 2x2 block shows each source pixel is repeated, not
    // blended into its neighbours.
    EXPECT_EQ(Shown(1, 1), 0u);
    for (int y : {2, 3}) {
        for (int x : {2, 3}) EXPECT_EQ(Shown(x, y), 0xFF0000u) << x << "," << y;
    }
    EXPECT_EQ(Shown(4, 4), 0u);
    view.Show(Pixels(frame), doubled, unknown_);
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "");
    frame.pixels[599 * 800 + 799] = 0x00FF00;
    view.Show(Pixels(frame), doubled, unknown_);
    // A single changed pixel in a scaled frame still sends the whole window.
    EXPECT_EQ(testing::DescribeRects(view.LastUpdate()), "0,0 1600x1200;");
    EXPECT_EQ(Shown(1599, 1199), 0x00FF00u);
}

}  // namespace
}  // namespace pellavan

/*
 * Checks SaveFrameImage. A small frame with marked corners and centre is saved as PNG or BMP,
 * chosen by the file ending in any letter case. It is loaded back with SDL_image and compared
 * pixel by pixel. Other endings, and paths in missing folders, must fail with an error that names
 * the file and leave no file behind.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_platform.h"

namespace pellavan {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("frame_image_" + name)).string();
}

// An odd width makes BMP rows need padding; distinct colours in the corners catch flips and swaps.
Frame KnownFrame() {
    // Pixels are stored row by row at index y * 7 + x. Index 6 is the top right, 4 * 7 = 28 the
    // bottom left, 34 the bottom right, and 2 * 7 + 3 = 17 the centre.
    Frame frame(7, 5, 0x336699);
    frame.pixels[0] = 0xFF0000;
    frame.pixels[6] = 0x00FF00;
    frame.pixels[4 * 7] = 0x0000FF;
    frame.pixels[4 * 7 + 6] = 0xFFFFFF;
    frame.pixels[2 * 7 + 3] = 0x010203;
    return frame;
}

class SaveFrameImageRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveFrameImageRoundTrip, LoadsBackTheSamePixels) {
    const Frame frame = KnownFrame();
    const std::string path = TempPath(GetParam());
    std::string error;
    ASSERT_TRUE(SaveFrameImage(frame, path, error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->w, frame.width);
    ASSERT_EQ(pixels->h, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                            y * pixels->pitch);
        for (int x = 0; x < frame.width; ++x) {
            // The loaded image is converted to XRGB8888 so that each pixel is one uint32_t. The
            // top byte is masked off before comparing with the frame's 0xRRGGBB value.
            EXPECT_EQ(row[x] & 0xFFFFFF, frame.At(x, y)) << "at " << x << "," << y;
        }
    }
    SDL_FreeSurface(pixels);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Endings, SaveFrameImageRoundTrip,
                         ::testing::Values("a.png", "b.bmp", "C.PNG", "D.Bmp"));

TEST(SaveFrameImage, RefusesOtherEndingsAndUnwritablePlacesNamingTheFile) {
    const Frame frame = KnownFrame();
    // "png" alone has no ending at all. The two missing-folder paths test a failed write for each
    // format.
    for (const std::string& path :
         {TempPath("x.jpg"), TempPath("png"), TempPath("missing/dir/x.png"), TempPath("missing/dir/x.bmp")}) {
        std::string error;
        EXPECT_FALSE(SaveFrameImage(frame, path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

}  // namespace
}  // namespace pellavan

/*
 * Checks font lookup and sizing. Family names match regardless of case and resolve to Liberation
 * Sans files with real bold faces. An unknown family falls back to the same existing file as
 * sans-serif. Point sizes convert to pixels at 96 dpi. FontCache hands back the same opened font
 * for the same family and size, and a different one for another size.
 */
#include "platform/sdl/font_finder.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace pellavan {
namespace {

TEST(FindFontFile, MapsTheDialogFamiliesToLiberationSans) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    for (const Case& c :
         {Case{"Arial", false, "LiberationSans-Regular.ttf"}, Case{"ARIAL", true, "LiberationSans-Bold.ttf"},
          Case{"Arial Black", false, "LiberationSans-Bold.ttf"}}) {
        const FontFile found = FindFontFile(c.family, c.bold);
        EXPECT_EQ(std::filesystem::path(found.path).filename(), c.file) << c.family << " bold=" << c.bold;
        EXPECT_FALSE(found.syntheticBold) << c.family;
    }
}

TEST(FindFontFile, UnknownFamilyFallsBackToAnExistingSansFile) {
    const FontFile found = FindFontFile("No Such Family Here", false);
    ASSERT_FALSE(found.path.empty());
    EXPECT_TRUE(std::filesystem::exists(found.path)) << found.path;
    EXPECT_EQ(found.path, FindFontFile("sans-serif", false).path);
}

TEST(PointsToPixels, ConvertsWindowsPointsAt96DpiRounded) {
    // Pixels are points * 96 / 72, rounded. For example, 10 pt gives 13.33, so 13, and 8 pt gives
    // 10.67, so 11.
    const std::pair<int, int> cases[] = {{36, 48}, {12, 16}, {9, 12}, {8, 11}, {10, 13}};
    for (auto [points, pixels] : cases) EXPECT_EQ(PointsToPixels(points), pixels) << points;
}

TEST(FontCache, OpensFontsAtThePixelSizeAndReusesThem) {
    FontCache fonts;
    TTF_Font* big = fonts.Get("Arial", 36, false);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(fonts.Get("arial", 36, false), big);
    // Liberation Sans is about 1.15 em high: 48 px for 36 pt, not the 36 px of a point-for-pixel mistake.
    EXPECT_GE(TTF_FontHeight(big), 52);
    EXPECT_LE(TTF_FontHeight(big), 58);
    EXPECT_NE(fonts.Get("Arial", 12, false), big);
}

}  // namespace
}  // namespace pellavan

#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_player.h"
#include "e2e/real_window.h"

namespace pellavan {
namespace {

using testing::HaveXvfbAndXdotool;
using testing::ReadPicture;
using testing::RealWindow;

// Counts the pixels of the highlight's bright yellow in a box.
int YellowPixels(const Frame& frame, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += frame.At(x, y) == 0xFFEB00 ? 1 : 0;
    return count;
}

// The real keyboard of a real window: Tab four times to the tool-room door of the hall, where the
// highlight and the hint's caption show, then Enter goes through it.
TEST(RealWindow, KeysMoveTheHighlightAndEnterClicksWhileTheCaptionShows) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    RealWindow window;
    window.Run(
        "wait 1500\nclick 400 300\nwait 1000\ndump\nwait 2500\ndump\nshot highlight.png\nwait 3000\ndump\n"
        "close\n",
        "dumps 1; xdotool key Tab Tab Tab Tab\ndumps 2; xdotool key Return\ndumps 3\n",
        "--skip-dialogs --keys --captions");
    ASSERT_EQ(window.work.Read("status.txt"), "0\n") << window.work.Read("err.txt");
    const std::string out = window.work.Read("out.txt");
    const size_t second = out.find("== logic", out.find("== logic") + 1);
    const size_t third = out.find("== logic", second + 1);
    ASSERT_NE(third, std::string::npos) << out;
    const std::string atDoor = out.substr(second, third - second);
    EXPECT_NE(atDoor.find("access captions=1 keys=1 scan=0 focus=tooldoor\n"), std::string::npos) << atDoor;
    EXPECT_NE(atDoor.find("caption Welcome to the hospital!"), std::string::npos) << atDoor;
    EXPECT_NE(out.find("\nscreen=emptyroom1 ", third), std::string::npos) << out.substr(third);

    const Frame shot = ReadPicture(window.work.Path() + "/highlight.png", 800, 600);
    ASSERT_EQ(shot.width, 800);
    // The door at (215, 160) wears the outline; the rest of the hall does not.
    EXPECT_GT(YellowPixels(shot, 195, 140, 420, 200), 200);
    EXPECT_EQ(YellowPixels(shot, 600, 0, 800, 150), 0);
    // The band along the bottom is dark with the words in white.
    int white = 0;
    for (int x = 0; x < 800; ++x)
        for (int y = 510; y < 600; ++y) white += shot.At(x, y) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 500);
    EXPECT_EQ(shot.At(3, 598), 0x101030u);
}

}  // namespace
}  // namespace pellavan

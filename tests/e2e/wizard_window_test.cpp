#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "media/graphics/bitmap_fixtures.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

using testing::Shell;

// The rows of `area` in a screenshot that hold the light yellow of the wizard's texts, as bands of
// consecutive rows; and whether any of it lies in the area's two outermost columns on either side.
struct YellowInk {
    int bands = 0;
    bool atTheSides = false;
};
YellowInk FindYellowInk(const std::string& png, SDL_Rect area) {
    YellowInk ink;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return ink;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!shot) return ink;
    bool previousRow = false;
    for (int y = area.y; y < area.y + area.h && y < shot->h; ++y) {
        bool row = false;
        for (int x = area.x; x < area.x + area.w && x < shot->w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &r,
                       &g, &b);
            // Light yellow, RGB(255, 255, 192), and its blends with the black behind it.
            if (r < 100 || std::abs(r - g) > 12 || b + 20 > r) continue;
            row = true;
            if (x < area.x + 2 || x >= area.x + area.w - 2) ink.atTheSides = true;
        }
        if (row && !previousRow) ++ink.bands;
        previousRow = row;
    }
    SDL_FreeSurface(shot);
    return ink;
}

// The photo wizard in real windows on a virtual X display: the outline window's photo is scrolled by
// dragging a scroll bar's thumb and by the mouse wheel (shift turning it sideways), and the last window
// shows its whole reminder, in lines, cut at neither side.
TEST(WizardWindow, ThumbsAndTheWheelScrollThePhotoAndTheReminderShowsWhole) {
    if (Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v import "
              ">/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
    TempFolder game, work;
    game.CopyDemoGame();
    const std::string photo = work.Path() + "/photo.bmp";
    testing::WriteBitmap(photo, 1000, 800, [](int x, int y) { return static_cast<uint32_t>(x << 8 | y); });
    // The horizontal thumb's middle is at (21, 607) of the outline window, the bar's track 736 pixels for
    // 11 steps: pressed 3 pixels right of its middle and let go at 292, the thumb is at step 4.
    work.Write(
        "run.sh",
        "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0 HOME=" + work.Path() +
            "; unset SDL_VIDEODRIVER\n"
            "Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null & x=$!\n"
            "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n"
            "mkfifo in.fifo; : >out.txt\n"
            "timeout -s KILL 60 " +
            PELLAVAN_BINARY + " --game-dir " + game.Path() +
            " --script - <in.fifo >out.txt 2>err.txt & p=$!\n"
            "exec 3>in.fifo\n"
            "win() { id=''; until [ -n \"$id\" ]; do sleep 0.2; id=$(xdotool search --onlyvisible "
            "--name \"^$1\\$\" | head -1); done; sleep 1; eval $(xdotool getwindowgeometry --shell $id); }\n"
            "(\n"
            "echo 'ui PellavanPrompt photo' >&3\n"
            "echo 'ui frmSelectPicture browse " +
            photo +
            "' >&3\n"
            "echo 'ui frmSelectPicture next' >&3\n"
            "win frmPartitionPicture\n"
            "xdotool mousemove $((X+24)) $((Y+607)) mousedown 1 mousemove $((X+150)) $((Y+607)) sleep 0.2 "
            "mousemove $((X+292)) $((Y+640)) sleep 0.2 mouseup 1\n"
            "xdotool mousemove $((X+400)) $((Y+400)) click 5 sleep 0.2 keydown shift click 5 keyup shift "
            "sleep 1\n"
            "echo dump >&3\n"
            "for point in '300 300' '400 300' '400 400'; do echo \"uiclick frmPartitionPicture $point\" "
            ">&3; done\n"
            "echo 'ui frmPartitionPicture next' >&3; echo 'ui frmEditDoctorCursor next' >&3\n"
            "win frmDone; echo $X $Y >done.txt; import -window root done.png\n"
            ") >driver.txt 2>&1\n"
            "kill -TERM $p; wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
    Shell("timeout -s KILL 90 sh " + work.Path() + "/run.sh");
    ASSERT_EQ(work.Read("status.txt"), "0\n") << work.Read("err.txt") << work.Read("driver.txt");

    EXPECT_NE(work.Read("out.txt").find("frmPartitionPicture visible=1 enabled=1 points=0 scroll=140,60"),
              std::string::npos)
        << work.Read("out.txt");
    int x = 0, y = 0;
    std::istringstream(work.Read("done.txt")) >> x >> y;
    const YellowInk reminder = FindYellowInk(work.Path() + "/done.png", SDL_Rect{x + 24, y + 100, 315, 90});
    EXPECT_EQ(reminder.bands, 3) << "three lines";
    EXPECT_FALSE(reminder.atTheSides) << "cut at a side";
}

}  // namespace
}  // namespace pellavan

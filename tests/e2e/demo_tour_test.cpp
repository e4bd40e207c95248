#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/tour/contact_sheet.h"
#include "e2e/demo_player.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

namespace fs = std::filesystem;

// A build folder as `make run` sees it: game/ holds the two programs and the demo's Info; the script makes
// tour/ beside it.
struct RunGame {
    int status = -1;
    std::string out;
};

RunGame RunWithoutADisplay(const testing::TempFolder& build, bool withGame) {
    const fs::path game = fs::path(build.Path()) / "game";
    fs::create_directories(game / "Info");
    if (withGame) fs::copy(fs::path(PELLAVAN_GAME_DIR) / "Info", game / "Info", fs::copy_options::recursive);
    for (const char* program : {"pellavan", "pellavan-tour"})
        fs::create_symlink(fs::path(PELLAVAN_GAME_DIR) / program, game / program);
    const std::string command = "cd " + build.Path() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                PELLAVAN_FIXTURES + "/../../scripts/run-game.sh game/pellavan >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, build.Read("out.txt")};
}

// The width and height a PNG file's header gives; 0, 0 when it is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG") return {0, 0};
    auto number = [&](int at) {
        return static_cast<int>(uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
                                uint32_t{header[at + 2]} << 8 | header[at + 3]);
    };
    return {number(16), number(20)};
}

std::vector<uint32_t> Pixels(const Frame& frame, int left, int top, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) pixels.push_back(frame.At(x, y));
    return pixels;
}

const std::vector<std::string> kFrames = {
    "01-start",          "02-age",         "03-floor1-hall",     "04-tool-room",
    "05-bunny-treated",  "06-elevator",    "07-floor2-hall",     "08-germ-game",
    "09-germ-game-won",  "10-plaque-game", "11-plaque-game-won", "12-space-game",
    "13-space-game-won", "14-lab",         "15-puzzle-solved",   "16-happy-bear"};

// Without a display `make run` plays the whole demo with the tour program and shows it in one picture: every
// stop's frame, each game won and each puzzle solved by the dumps' account, and a contact sheet that holds a
// different picture in every place with a caption under each.
TEST(DemoTour, WithoutADisplayMakeRunShowsTheWholeDemoInOnePicture) {
    testing::TempFolder build;
    const RunGame run = RunWithoutADisplay(build, true);
    const std::string tour = fs::canonical(build.Path()).string() + "/tour";
    const std::string log = testing::TempFolder::ReadFile(tour + "/tour.log");
    ASSERT_EQ(run.status, 0) << run.out << log;
    const std::string sheet = tour + "/contact-sheet.png";
    EXPECT_NE(run.out.find("make run: the whole demo in one picture: " + sheet + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(tour + "/frames"), std::string::npos) << run.out;
    for (const std::string& frame : kFrames)
        EXPECT_EQ(PngSize(tour + "/frames/" + frame + ".png"), std::pair(800, 600)) << frame;
    EXPECT_EQ(log.find("messagebox:"), std::string::npos) << log;
    for (const char* proof :
         {"germgame won: puppy type=patient state=better ", "toothgame won: hippo type=patient state=better ",
          "spacegame won: kitten type=patient state=better ", "the bunny is treated: bunny .* state=better2 ",
          "Puzzle1 solved: Puzzle1 .* solved=1", "the fireworks: invention1 .*effects=colFireworks",
          "Puzzle2 solved: Puzzle2 .* solved=1", "the bear is happy: bear .* state=better2 "})
        EXPECT_TRUE(std::regex_search(log, std::regex(proof))) << proof << "\n" << log;

    const SheetSize size = ContactSheetSize(static_cast<int>(kFrames.size()));
    ASSERT_EQ(PngSize(sheet), std::pair(size.width, size.height));
    const Frame picture = testing::ReadPicture(sheet, size.width, size.height);
    ASSERT_EQ(picture.width, size.width);
    std::vector<std::vector<uint32_t>> thumbnails;
    for (int i = 0; i < static_cast<int>(kFrames.size()); ++i) {
        SCOPED_TRACE(kFrames[static_cast<size_t>(i)]);
        int x = 0, y = 0;
        ThumbnailPlace(i, x, y);
        thumbnails.push_back(Pixels(picture, x, y, kThumbWidth, kThumbHeight));
        const std::vector<uint32_t> caption =
            Pixels(picture, x, y + kThumbHeight, kThumbWidth, kCaptionHeight);
        const auto ink = std::count_if(caption.begin(), caption.end(), [](uint32_t p) {
            return (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 100;
        });
        EXPECT_GT(ink, 100) << "no caption under the thumbnail";
        for (size_t j = 0; j + 1 < thumbnails.size(); ++j)
            EXPECT_NE(thumbnails[j], thumbnails.back()) << "the same as " << kFrames[j];
    }
}

// A tour that cannot play says so and names its log, where the step that failed is written.
TEST(DemoTour, AFailedTourNamesItsLog) {
    testing::TempFolder build;
    const RunGame run = RunWithoutADisplay(build, false);
    const std::string tour = fs::canonical(build.Path()).string() + "/tour";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("make run: the tour failed; see " + tour + "/tour.log"), std::string::npos)
        << run.out;
    EXPECT_NE(testing::TempFolder::ReadFile(tour + "/tour.log").find("pellavan-tour: the tour stopped: "),
              std::string::npos);
}

}  // namespace
}  // namespace pellavan

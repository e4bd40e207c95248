#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tour/puzzle_moves.h"
#include "e2e/demo_player.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Player;
using testing::Seen;

// What one play of the lab saw, for the comparisons between back-ends.
struct Played {
    Frame board;                                 // the board with its pieces, before the puzzle runs
    Frame solved;                                // the moment after the goal is reached
    std::map<std::string, std::string> effects;  // object name: its effect list right after the success
};

// From the title to the invention machine by the elevator's third button, the bear needing help.
void GoToMachine(Player& player) {
    player.Wait(500);
    player.ClickOn("playbadge");
    player.ClickOn("elevatorhotspot");
    player.ClickOn("floor3button");
    ASSERT_EQ(player.Screen(), "floor3lab");
    ASSERT_EQ(player.Find("bear")->state, "default");
    player.ClickOn("machine");
    ASSERT_EQ(player.Screen(), "floor3machine");
}

// The first puzzle solved with the mouse: the light runs right along its row, so a mirror from the tool
// wheel turns it down above the goal and the spare pipe, dragged below the mirror, sends it right into it.
Played SolveTheNightLight(Player& player, const std::string& shots) {
    Played played;
    GoToMachine(player);
    player.Look();
    const auto light = PieceOfType(player, "light");
    const auto goal = PieceOfType(player, "goal");
    const auto pipe = PieceOfType(player, "lpipe");
    EXPECT_TRUE(light && goal && pipe);
    if (!light || !goal || !pipe) return played;
    EXPECT_EQ(pipe->fields.at("movable"), "1");
    const int column = Grid(*goal).first - 3;
    const int lightRow = Grid(*light).second, goalRow = Grid(*goal).second;

    PlacePiece(player, "rightmirror", column, lightRow);
    const auto mirror = PieceOfType(player, "rightmirror");
    EXPECT_TRUE(mirror);
    if (mirror) {
        EXPECT_EQ(Grid(*mirror), std::pair(column, lightRow));
        EXPECT_EQ(mirror->fields.at("movable"), "1");
    }

    DragPiece(player, *pipe, "Puzzle1", column, goalRow);
    const auto dropped = PieceOfType(player, "lpipe");
    EXPECT_EQ(dropped ? std::pair(dropped->screenX, dropped->screenY) : std::pair(-1, -1),
              std::pair(kBoardLeft + column * kBoardCell, kBoardTop + goalRow * kBoardCell));
    player.Shot(shots + "/board.png");
    played.board = testing::ReadPicture(shots + "/board.png", 800, 600);

    RunPuzzle(player, "Puzzle1");
    player.Wait(100);  // two frames drawn since
    player.Look();
    player.Shot(shots + "/solved.png");
    played.solved = testing::ReadPicture(shots + "/solved.png", 800, 600);
    for (const Seen& seen : player.Objects())
        if (seen.fields.count("effects")) played.effects[seen.name] = seen.fields.at("effects");

    // The puzzle is put away and its invention shown; the bear beside the board is told.
    const auto puzzle = player.Find("Puzzle1");
    EXPECT_EQ(puzzle->fields.at("solved"), "1");
    EXPECT_EQ(puzzle->fields.at("running"), "0");
    EXPECT_FALSE(puzzle->visible);
    EXPECT_TRUE(player.Find("invention1")->visible);
    EXPECT_FALSE(player.Find("start")->visible);
    EXPECT_EQ(player.Find("bear")->state, "better1");

    // Giving the night-light to the bear brings out the second puzzle, and the bear in the lab has it.
    player.ClickOn("invention1");
    EXPECT_FALSE(player.Find("invention1")->visible);
    EXPECT_TRUE(player.Find("Puzzle2")->visible);
    EXPECT_TRUE(player.Find("piemenu2")->visible);
    EXPECT_FALSE(player.Find("piemenu1")->visible);
    EXPECT_EQ(player.Find("start")->state, "puzzle2");
    EXPECT_TRUE(player.Find("start")->visible);
    player.ClickOn("backarrow");
    EXPECT_EQ(player.Screen(), "floor3lab");
    EXPECT_EQ(player.Find("bear")->state, "better1");
    EXPECT_EQ(player.output().find("messagebox:"), std::string::npos) << player.output();
    return played;
}

// Whether (x, y) of the frame is within a few steps of the colour.
bool Near(const Frame& frame, int x, int y, uint32_t rgb) {
    const uint32_t p = frame.At(x, y);
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) > 12)
            return false;
    return true;
}

// Both tool wheels lie wholly on the screen: every piece, and the whole ring the wheel lays its pieces out
// on (radius 75 around the hub, widened by a piece), so a wheel holding other tools stays in sight too. The
// disc the room paints under the wheel shows whole, its fill just inside its leftmost and lowest points.
TEST(DemoLab, TheToolWheelsLieWhollyOnTheScreen) {
    testing::TempFolder folder;
    folder.CopyDemoGame();
    Player player(folder.Path());
    GoToMachine(player);
    player.Look();
    constexpr int kRing = 75;
    const auto onScreen = [](int left, int top, int right, int bottom) {
        return left >= 0 && top >= 0 && right <= 800 && bottom <= 600;
    };
    const std::vector<Seen>& objects = player.Objects();
    std::vector<std::string> wheels;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Seen& hub = objects[i];
        if (hub.type != "piemenu") continue;
        SCOPED_TRACE(hub.name);
        wheels.push_back(hub.name);
        int reach = 0;
        for (size_t j = i + 1; j < objects.size() && objects[j].depth > hub.depth; ++j) {
            const Seen& piece = objects[j];
            EXPECT_TRUE(
                onScreen(piece.screenX, piece.screenY, piece.screenX + piece.w, piece.screenY + piece.h))
                << piece.name << " at " << piece.screenX << "," << piece.screenY;
            reach = std::max({reach, kRing + piece.w / 2, kRing + piece.h / 2});
        }
        EXPECT_GT(reach, 0) << "a wheel without pieces";
        const int cx = hub.screenX + hub.w / 2, cy = hub.screenY + hub.h / 2;
        EXPECT_TRUE(onScreen(cx - reach, cy - reach, cx + reach, cy + reach))
            << "ring around " << cx << "," << cy << " reaching " << reach;
    }
    EXPECT_EQ(wheels, (std::vector<std::string>{"piemenu1", "piemenu2"}));

    const auto hub = player.Find("piemenu1");
    ASSERT_TRUE(hub);
    const Frame& shown = player.Shown();
    const int cx = hub->screenX + hub->w / 2, cy = hub->screenY + hub->h / 2;
    for (const auto& [x, y] : {std::pair{cx - 95, cy}, {cx, cy + 95}})
        EXPECT_TRUE(onScreen(x, y, x + 1, y + 1) && Near(shown, x, y, 0xFFF1C7))
            << "disc at " << x << "," << y;
}

// The night-light puzzle is solved through the real mouse path in every back-end; each draws the board's
// black grid over the translucent blue of its active area, and only Direct3D shows the success fireworks.
TEST(DemoLab, TheFirstPuzzleIsSolvedWithTheMouseInEveryBackEnd) {
    std::map<std::string, Played> plays;
    for (const char* backend : {"directdraw", "gdi", "direct3d"}) {
        SCOPED_TRACE(backend);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        testing::TempFolder shots;
        Player player(folder.Path(), backend);
        plays[backend] = SolveTheNightLight(player, shots.Path());
        const Frame& board = plays[backend].board;
        ASSERT_EQ(board.width, 800);
        // An empty cell: the white panel under the translucent blue; a grid line through it is black.
        EXPECT_TRUE(Near(board, CellCentreX(5), CellCentreY(3), 0x9090FF));
        EXPECT_TRUE(Near(board, kBoardLeft + 5 * kBoardCell, CellCentreY(3), 0x000000));
        EXPECT_TRUE(Near(board, CellCentreX(5), kBoardTop + 3 * kBoardCell, 0x000000));
        // Once solved, the board is gone: the panel shows white where no invention covers it.
        EXPECT_TRUE(Near(plays[backend].solved, CellCentreX(1), CellCentreY(6), 0xFFFFFF));
    }
    EXPECT_EQ(plays["directdraw"].effects.count("invention1"), 0u);
    EXPECT_EQ(plays["gdi"].effects.count("invention1"), 0u);
    EXPECT_EQ(plays["direct3d"].effects["invention1"], "colFireworks");
    EXPECT_EQ(plays["direct3d"].effects["wormhole"], "colWormhole");
    // The fireworks over the invention add light to the same moment DirectDraw shows.
    const int left = 291, top = 152, size = 240;
    EXPECT_GT(testing::Brightness(plays["direct3d"].solved, left, top, left + size, top + size),
              testing::Brightness(plays["directdraw"].solved, left, top, left + size, top + size));
}

// A child who does not think of clicking the night-light still hands it over: the first click anywhere on
// the machine after the success gives it to the bear, here the one on the way back to the lab.
TEST(DemoLab, TheFirstClickAfterTheSuccessHandsTheInventionOver) {
    testing::TempFolder folder;
    folder.CopyDemoGame();
    testing::TempFolder shots;
    Player player(folder.Path());
    GoToMachine(player);
    const auto light = PieceOfType(player, "light");
    const auto goal = PieceOfType(player, "goal");
    const auto pipe = PieceOfType(player, "lpipe");
    ASSERT_TRUE(light && goal && pipe);
    const int column = Grid(*goal).first - 3;
    PlacePiece(player, "rightmirror", column, Grid(*light).second);
    DragPiece(player, *pipe, "Puzzle1", column, Grid(*goal).second);
    RunPuzzle(player, "Puzzle1");
    ASSERT_EQ(player.Find("Puzzle1")->fields.at("solved"), "1");
    player.ClickOn("backarrow");
    ASSERT_EQ(player.Screen(), "floor3lab");
    EXPECT_EQ(player.Find("bear")->state, "better1");
    player.ClickOn("machine");
    EXPECT_FALSE(player.Find("invention1")->visible);
    EXPECT_TRUE(player.Find("Puzzle2")->visible);
    EXPECT_TRUE(player.Find("start")->visible);
}

// The medicine puzzle's goal wants its layers in order: the ice melts, and with the honey factory before the
// berry factory it arrives wrong, beeps and stops; reset, with the honey moved behind the berries, it is
// solved, and the bear in the lab ends happy.
class DemoLabToTheEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoLabToTheEnd, TheSecondPuzzleWantsBerriesBeforeHoney) {
    testing::TempFolder folder;
    folder.CopyDemoGame();
    testing::TempFolder shots;
    Player player(folder.Path(), GetParam());
    SolveTheNightLight(player, shots.Path());
    player.ClickOn("machine");
    ASSERT_EQ(player.Screen(), "floor3machine");
    const auto ice = PieceOfType(player, "matter", "Puzzle2");
    const auto goal = PieceOfType(player, "goal", "Puzzle2");
    const auto berries = PieceOfType(player, "berryfactory", "Puzzle2");
    const auto honey = PieceOfType(player, "honeyfactory", "Puzzle2");
    ASSERT_TRUE(ice && goal && berries && honey);
    EXPECT_EQ(goal->fields.at("subtype"), "ordered");
    EXPECT_EQ(goal->fields.at("layers"), "berry,honey");
    const int row = Grid(*ice).second;
    // The question button lends the book: a click with it on the ice has the doctor tell about it.
    player.ClickOn("ask");
    EXPECT_EQ(player.Cursor(), "medicalbook");
    player.Click(ice->screenX + ice->w / 2, ice->screenY + ice->h / 2);
    player.Wait(100);
    player.Look();
    EXPECT_EQ(player.Cursor(), "hand");
    EXPECT_EQ(player.GlobalState("doctor"), "infomatter");

    const auto [goalColumn, goalRow] = Grid(*goal);
    PlacePiece(player, "rightmirror", goalColumn, row);
    DragPiece(player, *honey, "Puzzle2", goalColumn - 5, row);
    DragPiece(player, *berries, "Puzzle2", goalColumn - 3, row);
    RunPuzzle(player, "Puzzle2");
    auto arrived = PieceOfType(player, "matter", "Puzzle2");
    EXPECT_EQ(arrived->fields.at("pstate"), "liquid");
    EXPECT_EQ(arrived->fields.at("layers"), "honey,berry");
    EXPECT_EQ(std::pair(arrived->screenX, arrived->screenY), std::pair(goal->screenX, goal->screenY));
    EXPECT_EQ(player.Find("Puzzle2")->fields.at("solved"), "0");
    EXPECT_EQ(player.Find("bear")->state, "better1");

    player.ClickOn("reset");
    const auto back = PieceOfType(player, "matter", "Puzzle2");
    EXPECT_EQ(back->fields.at("layers"), "-");
    EXPECT_EQ(back->fields.at("pstate"), "solid");
    DragPiece(player, *PieceOfType(player, "honeyfactory", "Puzzle2"), "Puzzle2", goalColumn - 2, row);
    RunPuzzle(player, "Puzzle2");
    EXPECT_EQ(player.Find("Puzzle2")->fields.at("solved"), "1");
    EXPECT_EQ(player.Find("bear")->state, "better2");
    ASSERT_TRUE(player.Find("invention2")->visible);
    player.ClickOn("invention2");
    EXPECT_EQ(player.Screen(), "floor3lab");
    EXPECT_EQ(player.Find("bear")->state, "better2");
    EXPECT_EQ(player.output().find("messagebox:"), std::string::npos) << player.output();
}

INSTANTIATE_TEST_SUITE_P(EveryBackEnd, DemoLabToTheEnd, ::testing::Values("directdraw", "gdi", "direct3d"));

}  // namespace
}  // namespace pellavan

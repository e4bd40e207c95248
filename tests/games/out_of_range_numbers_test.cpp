#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "games/arcade/play_area_object_shtr.h"
#include "games/play_area_support.h"
#include "games/puzzle_support.h"

namespace pellavan {
namespace {

// What a game took from its files, and what it said about them.
struct Outcome {
    std::string log;
    std::string taken;
};

// A shooter game with the play-area file `areaFile` and the formations `formations`, turned on: it takes
// the play-area number and the formations' points ("x,y" each, "*" closing a formation).
Outcome Shooter(const std::string& areaNumber, const std::string& formations) {
    testing::PlayAreaGame game("playareashooter", "<CurrentDirectory>\\shooter.txt", true);
    game.folder.Write("Info/shooter.txt",
                      "Germs\n" + areaNumber + "\n1\n<CurrentDirectory>\\cells.txt\nx\nx\n");
    game.folder.Write("Info/cells.txt",
                      "<CurrentDirectory>\\game\\shipdata.txt\n<CurrentDirectory>\\game\\enemydata.txt\n"
                      "<CurrentDirectory>\\game\\shotdata.txt\n");
    game.folder.Write("Info/shooterdata.txt", formations);
    game.Create();
    game.object->TurnOn();
    auto* shooter = dynamic_cast<PlayAreaObject_Shtr*>(game.area);
    std::string taken = std::to_string(shooter->Setting());
    for (const auto& formation : shooter->Formations()) {
        for (const auto& point : formation)
            taken += " " + std::to_string(point.X) + "," + std::to_string(point.Y);
        taken += " *";
    }
    return {game.TakeLog(), taken};
}

// A board of a light item at column 2, row 3 moving right and a goal at column 5, row 3, with line `line`
// of the puzzle file replaced by `text` (3 and 4 are the active area's rows and columns; the light's record
// has its velocity on lines 10 and 11, its position on 16 and 17, its grid column and row on 18 and 19).
Outcome Board(int line, const std::string& text) {
    std::string board = testing::PuzzleFile(
        {{.type = "light", .column = 2, .row = 3, .vx = 10}, {.type = "goal", .column = 5, .row = 3}});
    size_t start = 0;
    for (int n = 1; n < line; ++n) start = board.find('\n', start) + 1;
    board.replace(start, board.find('\n', start) - start, text);
    testing::PuzzleGame game(testing::BoardText{board});
    const auto& area = game.puzzle->AreaVertices();
    std::string taken = "area " + std::to_string(static_cast<int>(area[0].y - area[1].y) / 48) + "x" +
                        std::to_string(static_cast<int>(area[2].x - area[0].x) / 48);
    for (const auto& piece : game.puzzle->Pieces()) {
        const auto info = PuzzlePieceInfo(*piece);
        taken += "; " + piece->ObjectType() + " v=" + std::to_string(info->m_nVelocityX) + "," +
                 std::to_string(info->m_nVelocityY) + " at=" + std::to_string(info->m_nXPos) + "," +
                 std::to_string(info->m_nYPos) + " grid=" + std::to_string(info->m_nGridPosX) + "," +
                 std::to_string(info->m_nGridPosY);
    }
    return {game.TakeLog(), taken};
}

TEST(OutOfRangeNumbers, EachIsWarnedAtItsFileAndLineAndTakenAsItsFieldAllows) {
    const std::string light = "light v=10,0 at=75,90 grid=2,3", goal = "goal v=0,0 at=75,90 grid=5,3";
    const std::string min = std::to_string(INT_MIN);
    const struct {
        std::function<Outcome()> load;
        std::string warning;  // "" when the file is fine
        std::string taken;
    } cases[] = {
        {[&] { return Shooter(min, "100 50 *"); },
         "shooter.txt line 2: the play-area number '" + min + "' is outside -32768 to 32767; taken as -32768",
         "-32768 100,50 *"},
        {[] { return Shooter("3", "100 50 800 50 *"); },
         "shooterdata.txt line 1: an enemy's x '800' is outside 0 to 799; the point is skipped",
         "3 100,50 *"},
        {[] { return Shooter("3", "100 50 \n200 -1 *"); },
         "shooterdata.txt line 2: an enemy's y '-1' is outside 0 to 599; the point is skipped", "3 100,50 *"},
        // A line break joins two pieces: the number is warned at the line it starts on.
        {[] { return Shooter("3", "100 60\n0 * 799 599 *"); },
         "shooterdata.txt line 1: an enemy's y '600' is outside 0 to 599; the point is skipped",
         "3 * 799,599 *"},
        {[] { return Board(3, "9"); },
         "board.txt line 3: the active area's row count '9' is outside 0 to 8; taken as 8",
         "area 8x12; " + light + "; " + goal},
        {[] { return Board(4, "-1"); },
         "board.txt line 4: the active area's column count '-1' is outside 0 to 12; taken as 0",
         "area 8x0; " + light + "; " + goal},
        {[] { return Board(10, "40000"); },
         "board.txt line 10: velocity x '40000' is outside -32768 to 32767; taken as 32767",
         "area 8x12; light v=32767,0 at=75,90 grid=2,3; " + goal},
        {[] { return Board(16, "32700"); },
         "board.txt line 16: x position '32700' is outside -32843 to 32692; taken as 32692",
         "area 8x12; light v=10,0 at=32767,90 grid=2,3; " + goal},
        {[&] { return Board(18, min); },
         "board.txt line 18: grid column '" + min + "' is outside -1 to 11; the piece is skipped",
         "area 8x12; " + goal},
        {[] { return Board(19, "8"); },
         "board.txt line 19: grid row '8' is outside 0 to 7; the piece is skipped", "area 8x12; " + goal},
        {[] { return Board(18, "12"); },
         "board.txt line 18: grid column '12' is outside -1 to 11; the piece is skipped",
         "area 8x12; " + goal},
        {[] { return Board(18, "-2"); },
         "board.txt line 18: grid column '-2' is outside -1 to 11; the piece is skipped",
         "area 8x12; " + goal},
        {[] { return Board(19, "-1"); },
         "board.txt line 19: grid row '-1' is outside 0 to 7; the piece is skipped", "area 8x12; " + goal},
        // Items start in the lead-in cell left of the grid; the last column and row are on it.
        {[] { return Board(18, "-1"); }, "", "area 8x12; light v=10,0 at=75,90 grid=-1,3; " + goal},
        {[] { return Board(18, "11"); }, "", "area 8x12; light v=10,0 at=75,90 grid=11,3; " + goal},
        {[] { return Board(19, "7"); }, "", "area 8x12; light v=10,0 at=75,90 grid=2,7; " + goal},
    };
    for (const auto& c : cases) {
        const Outcome outcome = c.load();
        SCOPED_TRACE(c.warning + " / " + c.taken);
        EXPECT_EQ(outcome.taken, c.taken);
        EXPECT_EQ(std::count(outcome.log.begin(), outcome.log.end(), '\n'), c.warning.empty() ? 0 : 1)
            << outcome.log;
        EXPECT_NE(outcome.log.find(c.warning), std::string::npos) << outcome.log;
    }
}

}  // namespace
}  // namespace pellavan

/*
 * Covers how a puzzle builds its board from a puzzle file and how tool mouse messages place, drag
 * and explain pieces. Expected positions follow the board geometry: 48-pixel cells with the first
 * cell's corner at (123, 90), and cell numbers counting row * 12 + column. Each test builds a
 * PuzzleGame that writes the files and creates the puzzle under a recording lab. The Heard()
 * results check what the puzzle told that lab.
 */
#include <gtest/gtest.h>

#include "engine/generic_game_object.h"
#include "games/puzzle_support.h"

namespace pellavan {
namespace {

using testing::PieceLine;
using testing::PuzzleGame;
using Heard = std::vector<std::string>;

TEST(PuzzleBoard, APuzzleFileGivesPiecesOnTheirCellsWithTheirRecords) {
    PuzzleGame game(
        {{.type = "light", .column = 2, .row = 3, .vx = 10, .state = "solid", .layers = {"a", "b"}},
         {.type = "goal", .column = 11, .row = 7, .subtype = "ordered"}});
    ASSERT_EQ(game.puzzle->Pieces().size(), 2u);
    EXPECT_EQ(game.Piece(0)->ObjectName(), "puzzlepiece1");
    EXPECT_EQ(game.Piece(0)->Parent().object.lock(), game.object);  // what a piece says goes to the puzzle
    EXPECT_EQ(game.Piece(0)->CurrentState(), "light");
    // 2 * 48 + 48 + 75 = 219, which is 123 + 2 * 48: the board origin at 75 plus one cell, then
    // the column.
    EXPECT_EQ(game.Piece(0)->xpos(), 2 * 48 + 48 + 75);
    EXPECT_EQ(game.Piece(0)->ypos(), 3 * 48 + 90);
    EXPECT_EQ(game.Piece(0)->Report().extras,
              " ptype=light v=10,0 movable=0 pstate=solid layers=a,b grid=2,3 subtype=none");
    EXPECT_EQ(game.Piece(1)->Report().extras,
              " ptype=goal v=0,0 movable=0 pstate=none layers=- grid=11,7 subtype=ordered");
    // The initial memento keeps the piece's type, but its recorded x is 75, not the piece's pixel
    // x of 219.
    EXPECT_EQ(game.puzzle->InitialMementos()[0]->m_strType, "light");
    EXPECT_EQ(game.puzzle->InitialMementos()[0]->m_nXPos, 75);
    // Cell 95 is column 11, row 7, since 7 * 12 + 11 = 95. X1 = 75 + 48 * 12 = 651, which equals
    // 123 + 11 * 48, the same left edge a piece on that cell gets.
    EXPECT_EQ(game.puzzle->Cell(95).X1, 75 + 48 * 12);
    EXPECT_EQ(game.puzzle->Cell(95).Y1, 90 + 48 * 7);
    // Only the count of grid-line vertices is checked here.
    EXPECT_EQ(game.puzzle->BoardVertices().size(), 44u);
    EXPECT_EQ(game.object->Report().after.size(), 2u);
    EXPECT_EQ(game.TakeLog(), "");
}

// On the easy level a puzzle reads its board from the easy folder: "info" in the board file's name, in any
// case, becomes "InfoEasy".
TEST(PuzzleBoard, TheEasyLevelReadsTheBoardFromTheEasyFolder) {
    PuzzleGame game(std::vector<PieceLine>{{.type = "light"}});
    // The data file now points the board at "\info\board.txt". Normal reads the fixture's
    // one-piece board through it, while Easy reads the two-piece copy written below.
    game.folder.Write("Info/puzzledata.txt",
                      "nothing\nnothing\nnothing\nnothing\nnothing\n\\info\\board.txt\n");
    game.folder.Write("InfoEasy/board.txt",
                      testing::PuzzleFile({{.type = "light"}, {.type = "goal", .column = 1}}));
    for (const std::string level : {"Normal", "Easy"}) {
        SCOPED_TRACE(level);
        game.context.Difficulty = level;
        // A fresh puzzle is created for each level, after the difficulty is set, and the pieces
        // are counted only after TurnOn.
        auto object = CreateGameObject(game.context, game.context.GamePath + "\\Info\\puzzle.txt",
                                       ParentRef::Of(GameObjectPtr(game.lab)));
        auto* puzzle = dynamic_cast<PuzzleObject*>(object.get());
        ASSERT_NE(puzzle, nullptr);
        object->TurnOn();
        EXPECT_EQ(puzzle->Pieces().size(), level == "Easy" ? 2u : 1u);
    }
}

TEST(PuzzleBoard, ABrokenPuzzleFileIsRefusedWithAWarningNamingFileAndLine) {
    struct Case {
        std::string board;
        const char* warning;
    };
    const std::string whole = testing::PuzzleFile({{.type = "light"}, {.type = "goal", .column = 1}});
    // First case: the file is cut just before "endlayers". Second: the third line is not a number.
    // Third: the fourth line is "12x". Fourth: a header with nothing after it.
    const Case cases[] = {
        {whole.substr(0, whole.find("endlayers")), "board.txt line 27:"},
        {testing::PuzzleFile({{.type = "light"}}, "eight"), "board.txt line 3:"},
        {testing::PuzzleFile({{.type = "light"}}, "8", "12x"), "board.txt line 4:"},
        {"title\nlevel\n8\n", "board.txt line 3:"},
    };
    for (const Case& c : cases) {
        PuzzleGame game(testing::BoardText{c.board});
        const std::string log = game.TakeLog();
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        // A refused file leaves no pieces and no header values; nothing from the partial read is
        // kept.
        EXPECT_TRUE(game.puzzle->Pieces().empty());
        EXPECT_TRUE(game.puzzle->HeaderValues().empty());
    }
}

TEST(PuzzleMouse, APieceToolClickMakesAMovablePieceOnThatCellAndUsesTheToolUp) {
    PuzzleGame game(std::vector<PieceLine>{});
    game.Mouse(4, 2, "lpipecursormouseover");
    EXPECT_TRUE(game.puzzle->Placing());
    // The piece tool hovering at column 4, row 2 gives cell 2 * 12 + 4 = 28.
    EXPECT_EQ(game.puzzle->CurrentCell(), 2 * 12 + 4);
    game.Mouse(4, 2, "lpipecursormouseclick");
    ASSERT_EQ(game.puzzle->Pieces().size(), 1u);
    const auto piece = game.Piece(0);
    EXPECT_EQ(piece->ObjectType(), "lpipe");
    EXPECT_EQ(piece->CurrentState(), "lpipe");
    // The new piece sits on cell (4, 2) at 123 + 192 = 315, 90 + 96 = 186. It is movable and has
    // "-" where file pieces have "none".
    EXPECT_EQ(piece->xpos(), 123 + 4 * 48);
    EXPECT_EQ(piece->ypos(), 90 + 2 * 48);
    EXPECT_TRUE(piece->ObjectOn());
    EXPECT_EQ(piece->Report().extras, " ptype=lpipe v=0,0 movable=1 pstate=- layers=- grid=4,2 subtype=-");
    EXPECT_FALSE(game.puzzle->Placing());
    // The placed piece is recorded as an initial memento, which is why a reset keeps it.
    EXPECT_EQ(game.puzzle->InitialMementos().size(), 1u);
    // The lab is told to take the tool away: a placed piece uses the tool up.
    EXPECT_EQ(game.Heard(), Heard{"removeobj_currenttool"});
}

TEST(PuzzleMouse, AClickWhilePlacingEndsPlacingAndOnlyAPieceToolOnACellMakesAPiece) {
    PuzzleGame game(std::vector<PieceLine>{});
    // A piece tool over the screen but off the cells, clicked there: no piece, the tool stays in the hand.
    game.object->UpdateGameObject(10, 10, "lpipecursormouseover");
    ASSERT_TRUE(game.puzzle->Placing());
    game.object->UpdateGameObject(10, 10, "lpipecursormouseclick");
    EXPECT_FALSE(game.puzzle->Placing());
    // The hand taken up since then clicks a cell: it makes no piece and is not used up.
    game.Mouse(4, 2, "handmouseclick");
    // Nor when the hand comes to a cell while the piece tool's placing still stands.
    game.Mouse(4, 2, "lpipecursormouseover");
    game.Mouse(4, 2, "handmouseclick");
    EXPECT_FALSE(game.puzzle->Placing());
    EXPECT_TRUE(game.puzzle->Pieces().empty());
    EXPECT_TRUE(game.Heard().empty());
}

TEST(PuzzleMouse, TheHandPicksUpAMovablePieceDragsAndDropsItWithoutReachingTheInnerObject) {
    PuzzleGame game({{.type = "goal", .column = 0}, {.type = "lpipe", .column = 1, .movable = true}});
    game.Mouse(0, 0, "handmouseclick");  // the goal cannot be moved
    EXPECT_FALSE(game.puzzle->Dragging());
    game.Mouse(1, 0, "handmouseclick");
    EXPECT_TRUE(game.puzzle->Dragging());
    EXPECT_EQ(game.puzzle->HeldPiece(), game.Piece(1));
    EXPECT_EQ(game.object->Report().extras,
              " running=0 dragging=1 placing=0 cell=1 held=puzzlepiece2 solved=0 pieces=2");
    // While dragging, the piece follows the mouse exactly (x 300), without snapping.
    game.object->UpdateGameObject(300, 250, "handmouseover");
    EXPECT_EQ(game.Piece(1)->xpos(), 300);
    game.object->UpdateGameObject(300, 250, "handmouseclick");
    EXPECT_FALSE(game.puzzle->Dragging());
    // The drop snaps to the cell under the mouse: (300 - 123) / 48 = 3 and (250 - 90) / 48 = 3, so
    // the piece lands at 123 + 144 = 267, 90 + 144 = 234.
    EXPECT_EQ(game.Piece(1)->xpos(), 123 + 48 * 3);
    EXPECT_EQ(game.Piece(1)->ypos(), 90 + 48 * 3);
    EXPECT_EQ(game.puzzle->Inner()->LastAction(), "");
    EXPECT_TRUE(game.Heard().empty());
}

TEST(PuzzleMouse, TheMedicalBookExplainsThePieceUnderTheMouse) {
    PuzzleGame game(std::vector<PieceLine>{{.type = "redfilter", .column = 5, .row = 5}});
    auto doctor = std::make_shared<testing::MessageRecorder>(game.context, "doctor", "doctor");
    game.context.GlobalObjects.emplace();
    game.context.GlobalObjects->Add("doctor", doctor);
    // Cell (4, 5) is empty, so nothing is sent. On the filter's cell the lab hears "cursor_hand",
    // and the global doctor object gets "runstate_info" followed by the piece type.
    game.Mouse(4, 5, "medicalbookmouseclick");
    EXPECT_TRUE(game.Heard().empty());
    game.Mouse(5, 5, "medicalbookmouseclick");
    EXPECT_EQ(game.Heard(), Heard{"cursor_hand"});
    EXPECT_EQ(doctor->heard, Heard{"runstate_inforedfilter"});
}

TEST(PuzzleMouse, ResetPutsItemsBackAndLeavesPlacedPieces) {
    PuzzleGame game(std::vector<PieceLine>{{.type = "light", .vx = 10}});
    game.Mouse(6, 6, "spipecursormouseover");
    game.Mouse(6, 6, "spipecursormouseclick");
    game.Send("startpuzzle");
    game.Step();
    game.Step();
    // The light moves 10 pixels per step, so two steps take it from 123 to 143.
    EXPECT_EQ(game.Piece(0)->xpos(), 143);
    game.Send("resetpuzzle");
    EXPECT_FALSE(game.Running());
    // The reset stops the run, returns the item to its start, keeps the placed spipe at 123 + 6 *
    // 48, and clears the current cell to -1.
    EXPECT_EQ(game.Piece(0)->xpos(), 123);
    EXPECT_EQ(game.Piece(1)->xpos(), 123 + 6 * 48);
    EXPECT_EQ(game.puzzle->CurrentCell(), -1);
}

}  // namespace
}  // namespace pellavan

#pragma once
#include <optional>
#include <string>
#include <utility>

#include "app/tour/dump_view.h"

namespace pellavan {

class DemoPlayer;

// The pipe puzzles of the demo's lab, played with the mouse. Each move checks from a dump that the game took
// it and throws std::runtime_error when it did not.

// Where the machine's board lies on the screen: its cells are squares in columns and rows from this corner.
constexpr int kBoardLeft = 123, kBoardTop = 90, kBoardCell = 48;
inline int CellCentreX(int column) {
    return kBoardLeft + column * kBoardCell + kBoardCell / 2;
}
inline int CellCentreY(int row) {
    return kBoardTop + row * kBoardCell + kBoardCell / 2;
}

// A piece's "grid" field as a column and a row.
std::pair<int, int> Grid(const SeenObject& piece);
// The first piece of that type under the puzzle, as the last look saw it.
std::optional<SeenObject> PieceOfType(const DemoPlayer& player, const std::string& type,
                                      const std::string& puzzle = "Puzzle1");
// A field of the named object of the current screen, looked at now.
std::string FieldOf(DemoPlayer& player, const std::string& name, const std::string& field);

// A piece tool taken from the tool wheel and put on a cell: the tool is used up.
void PlacePiece(DemoPlayer& player, const std::string& tool, int column, int row);
// A movable piece picked up with the hand, carried and dropped on a cell.
void DragPiece(DemoPlayer& player, const SeenObject& piece, const std::string& puzzle, int column, int row);
// Starts the puzzle and lets it run until it stops (solved or not), at most 30 seconds.
void RunPuzzle(DemoPlayer& player, const std::string& puzzle);

}  // namespace pellavan

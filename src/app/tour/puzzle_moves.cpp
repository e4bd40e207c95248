/*
 * Plays the lab's pipe puzzles through a DemoPlayer with mouse clicks, and after each move uses
 * Require to check that the game took it. Grid and PieceOfType read pieces from the player's last
 * look. FieldOf and the checks inside the moves ask for the named object on the current screen.
 * The moves aim at cell centres worked out from the fixed board corner, so the board must be on
 * screen. RunPuzzle comes after the pieces are placed.
 */
#include "app/tour/puzzle_moves.h"

#include "app/tour/demo_player.h"

namespace pellavan {

std::pair<int, int> Grid(const SeenObject& piece) {
    const std::string grid = piece.Field("grid");
    const size_t comma = grid.find(',');
    Require(comma != std::string::npos, piece.name + " has no grid place");
    // Splits at the first comma, so "3,5" gives column 3 and row 5; std::stoi throws if either
    // part does not start with a number.
    return {std::stoi(grid.substr(0, comma)), std::stoi(grid.substr(comma + 1))};
}

std::optional<SeenObject> PieceOfType(const DemoPlayer& player, const std::string& type,
                                      const std::string& puzzle) {
    bool inPuzzle = false;
    for (const SeenObject& seen : player.Objects()) {
        // Objects come in dump order: a depth-1 object opens a section, and the depth-2 objects
        // after it belong to it until the next depth-1 object.
        if (seen.depth == 1) inPuzzle = seen.name == puzzle;
        if (inPuzzle && seen.depth == 2 && seen.Field("ptype") == type) return seen;
    }
    return std::nullopt;
}

std::string FieldOf(DemoPlayer& player, const std::string& name, const std::string& field) {
    const auto seen = player.Find(name);
    Require(seen.has_value(), name + " is not on " + player.Screen());
    const std::string value = seen->Field(field);
    Require(!value.empty(), name + " shows no " + field);
    return value;
}

void PlacePiece(DemoPlayer& player, const std::string& tool, int column, int row) {
    player.ClickOn("pie" + tool);
    // Checks the cursor before the board is clicked, so a wrong tool fails here and not at the
    // cell.
    Require(player.Cursor() == tool, "the tool wheel gave " + player.Cursor() + ", not " + tool);
    player.Move(CellCentreX(column), CellCentreY(row));
    player.Click(CellCentreX(column), CellCentreY(row));
    player.Wait(100);
    player.Look();
    Require(player.Cursor() == "hand",
            "the " + tool + " tool is not used up: " + player.Cursor() + " is held");
}

void DragPiece(DemoPlayer& player, const SeenObject& piece, const std::string& puzzle, int column, int row) {
    player.Click(piece.screenX + piece.w / 2, piece.screenY + piece.h / 2);
    player.Wait(100);
    Require(FieldOf(player, puzzle, "dragging") == "1", piece.name + " was not picked up");
    // Hovers a few pixels off the centre before the drop. For column 2 the centre is 123 + 96 + 24
    // = 243, so the hover is at 250.
    player.Move(CellCentreX(column) + 7, CellCentreY(row) - 5);
    player.Wait(100);
    player.Click(CellCentreX(column), CellCentreY(row));
    player.Wait(100);
    Require(FieldOf(player, puzzle, "dragging") == "0", piece.name + " was not dropped");
}

void RunPuzzle(DemoPlayer& player, const std::string& puzzle) {
    player.ClickOn("start");
    Require(FieldOf(player, puzzle, "running") == "1", puzzle + " did not start");
    // 600 waits of 50 ms cap the run at 30 seconds. Reaching the cap raises nothing, and the loop
    // ends as soon as "running" reads other than "1".
    for (int step = 0; step < 600 && FieldOf(player, puzzle, "running") == "1"; ++step) player.Wait(50);
}

}  // namespace pellavan

/*
 * Builds the text files a puzzle test needs, plus a fixture that loads and runs one puzzle.
 * PieceRecord and PuzzleFile turn PieceLine values into a board file. WritePieceData writes the
 * shared piece graphics and states for every type from AllPieceTypes. PuzzleGame writes the
 * remaining definition files, creates the object with CreateGameObject under its recorder and
 * turns it on. Tests then drive it with messages, mouse actions on cell centres and timed steps,
 * and read back pieces, heard messages and beeps.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/object_creation.h"
#include "games/arcade_support.h"
#include "games/puzzle/piece_record.h"
#include "games/puzzle/puzzle_object.h"
#include "games/puzzle/puzzle_piece_memento.h"
#include "shell/graphics_setup.h"

namespace pellavan::testing {

// One piece record of a puzzle file.
struct PieceLine {
    // Written on the record's third line; WritePieceData gives a state of this name only to the
    // types it is passed.
    std::string type;
    int column = 0;
    int row = 0;
    int vx = 0;
    int vy = 0;
    bool movable = false;
    std::string state = "none";
    std::string subtype = "none";
    // Each name becomes its own line between "layers" and "endlayers"; an empty list gives a
    // record with no layer lines.
    std::vector<std::string> layers = {};
};

inline std::string PieceRecord(const PieceLine& p) {
    // Every line not taken from the PieceLine is a fixed literal, so records differ only in these
    // values and their layers. For example, type "goal" at column 2, row 3 puts "goal" on the
    // third line and "2" and "3" just before the "20" line.
    std::string text = "record\npiece\n" + p.type + "\n" + std::to_string(p.vx) + "\n" +
                       std::to_string(p.vy) + "\n0\n0\n1\n" + (p.movable ? "True" : "False") + "\n0\n0\n" +
                       std::to_string(p.column) + "\n" + std::to_string(p.row) + "\n20\n" + p.state +
                       "\nTrue\n" + p.subtype + "\nangle\nangle\ntag\nlayers\n";
    for (const auto& layer : p.layers) text += layer + "\n";
    // Every record ends with "endlayers" then "next"; only the final record that PuzzleFile writes
    // carries the end marker instead.
    return text + "endlayers\nnext\n";
}

// The six header lines, an active area of `rows` x `columns`, the records and the end marker.
inline std::string PuzzleFile(const std::vector<PieceLine>& pieces, const std::string& rows = "8",
                              const std::string& columns = "12") {
    // rows and columns are strings written as they stand, so a test can put any text on those
    // header lines; the defaults give an 8 x 12 area.
    std::string text = "title\nlevel\n" + rows + "\n" + columns + "\nkept\nkept\n";
    for (const auto& piece : pieces) text += PieceRecord(piece);
    return text + "record\nEndObjectDefinitions\n";
}

// Every piece type the tests use has a state of its name showing one 48 x 48 green frame; the layer names are
// frames of the same picture, and "red" is the left half of the cell in red.
inline void WritePieceData(const TempFolder& folder, const std::vector<std::string>& types) {
    const std::string dir = "Info/GlobalReferences/puzzlepieces/";
    // The piece data file points through <CurrentDirectory> at states.txt and anim.txt in the same
    // folder.
    folder.Write(dir + "piecedata.txt",
                 "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
    std::string states = "default\nnothing\nshow\nnothing\nx\nx\n";
    // A "default" state comes first, then one six-line state per type, each naming "show" as its
    // animation.
    for (const auto& type : types) states += type + "\nnothing\nshow\nnothing\nx\nx\n";
    folder.Write(dir + "states.txt", states);
    folder.Write(
        dir + "anim.txt",
        "<CurrentDirectory>\\piece.bmp\n<CurrentDirectory>\\frames.txt\nshow\n0\nnonloop\nnothing\nf\n"
        "statedone\n");
    std::string frames;
    for (const char* name : {"f", "a", "b", "blue"})
        frames += std::string(name) + "\nnothing\nstable\nstable\n0\n0\n48\n48\nx\n";
    // "red" starts at x 48, inside the bitmap's right half, and is 24 pixels wide.
    frames += "red\nnothing\nstable\nstable\n48\n0\n24\n48\nx\n";
    folder.Write(dir + "frames.txt", frames);
    WriteBitmap(folder.Path() + "/" + dir + "piece.bmp", 96, 48,
                [](int x, int) { return x < 48 ? 0x00FF00u : 0xFF0000u; });
}

inline const std::vector<std::string>& AllPieceTypes() {
    // A function-local static, built once on the first call and shared by every PuzzleGame.
    static const std::vector<std::string> types = {"light",           "matter",
                                                   "lpipe",           "reverselpipe",
                                                   "spipe",           "leftmirror",
                                                   "rightmirror",     "solidtoliquidpipe",
                                                   "solidobstacle",   "solidliquidobstacle",
                                                   "allobstacle",     "liquidtogaspipe",
                                                   "gastoliquidpipe", "liquidtosolidpipe",
                                                   "BlueBlocker",     "YellowBlocker",
                                                   "RedBlocker",      "AllBlocker",
                                                   "obstacle",        "obstaclerock",
                                                   "BlueAdder",       "goal",
                                                   "redfilter",       "redfactory",
                                                   "bluefactory",     "lamp"};
    return types;
}

// The text of a puzzle file, as it is written.
struct BoardText {
    std::string text;
};

// A puzzle named "Puzzle1" in a recording "lab", read from `board` (the puzzle file's text) and turned on.
struct PuzzleGame : TestGame {
    std::shared_ptr<MessageRecorder> lab = std::make_shared<MessageRecorder>(context, "lab", "screen");
    GameObjectPtr object;
    PuzzleObject* puzzle = nullptr;

    explicit PuzzleGame(const BoardText& board, const std::string& backEnd = "") {
        // The back end is set before SetUpGraphics so that the set-up sees it; an empty string is
        // passed through as given.
        context.BackendOverride = backEnd;
        SetUpGraphics(context);
        // All files are written before CreateGameObject, which is given puzzle.txt; that file
        // names puzzledata.txt, which in turn names board.txt.
        WritePieceData(folder, AllPieceTypes());
        folder.Write("Info/puzzle.txt",
                     "puzzle\nPuzzle1\n0\n0\n0\n0\n<CurrentDirectory>\\puzzledata.txt\nnothing\n\n");
        folder.Write("Info/puzzledata.txt",
                     "nothing\nnothing\nnothing\nnothing\nnothing\n"
                     "<CurrentDirectory>\\board.txt\n");
        folder.Write("Info/board.txt", board.text);
        object = CreateGameObject(context, context.GamePath + "\\Info\\puzzle.txt",
                                  ParentRef::Of(GameObjectPtr(lab)));
        // puzzle stays null when the created object is not a PuzzleObject, and then the object is
        // not turned on. Running, Piece and Info dereference puzzle, so they need the cast to have
        // succeeded.
        puzzle = dynamic_cast<PuzzleObject*>(object.get());
        if (puzzle) object->TurnOn();
    }
    explicit PuzzleGame(const std::vector<PieceLine>& pieces) : PuzzleGame(BoardText{PuzzleFile(pieces)}) {}

    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        // HandleMessage takes the message by non-const reference, hence the copy; the validity
        // flag it sets is ignored.
        object->HandleMessage(message, nullptr, false, isValid);
    }
    void Step() { Wait(PuzzleObject::kStepMs); }
    bool Running() const { return puzzle->PuzzleUpdateTimerID() != 0; }
    // at() throws std::out_of_range for an index past the last piece.
    const GameObjectPtr& Piece(size_t index) const { return puzzle->Pieces().at(index); }
    std::shared_ptr<PuzzlePieceMemento> Info(size_t index) const { return PuzzlePieceInfo(*Piece(index)); }
    // The centre of board cell (column, row) in screen coordinates.
    static int16_t CellX(int column) { return static_cast<int16_t>(123 + 48 * column + 24); }
    // For example, cell (0, 0) gives (147, 114) and cell (2, 1) gives (243, 162).
    static int16_t CellY(int row) { return static_cast<int16_t>(90 + 48 * row + 24); }
    void Mouse(int column, int row, const std::string& action) {
        object->UpdateGameObject(CellX(column), CellY(row), action);
    }
    // Returns the messages the recorder has heard since the last call and leaves its list empty.
    std::vector<std::string> Heard() { return std::exchange(lab->heard, {}); }
    size_t Beeps() {
        const std::string out = TakeOutput();
        size_t count = 0;
        // TakeOutput consumes the output, so each call counts only the "beep" text written since
        // the previous call.
        for (size_t at = out.find("beep"); at != std::string::npos; at = out.find("beep", at + 1)) ++count;
        return count;
    }
};

}  // namespace pellavan::testing

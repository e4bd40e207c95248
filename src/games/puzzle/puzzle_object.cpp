/*
 * Runs a grid puzzle board. Loading reads a puzzle file of piece records into piece objects placed
 * on the grid; the mouse handler picks pieces up, drags and drops them onto cells, places new
 * pieces from a held tool and asks for explanations. m_colPieces holds the live pieces and
 * m_colInitial the records they started from, matched by name, so Reset can put matter and light
 * pieces back. Start runs a timer that updates only the puzzle PuzzleRunState names as current;
 * Stop, TurnOff, Reset, Release and the destructor end the timer.
 */
#include "games/puzzle/puzzle_object.h"

#include <algorithm>

#include "engine/engine_context.h"
#include "games/puzzle/master_puzzle_piece.h"
#include "games/puzzle/piece_record.h"
#include "games/puzzle/puzzle_piece_memento.h"
#include "games/puzzle/puzzle_run_state.h"
#include "games/puzzle/question_entry.h"
#include "media/effects/particle_effect.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/number_field.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// The line of the object's data file that names the puzzle file.
constexpr int kPuzzleFileLine = 6;
constexpr int kHeaderLines = 6;
constexpr uint32_t kGridColour = 0xFF000000;
constexpr uint32_t kAreaColour = 0x6F0000FF;
constexpr uint32_t kTargetColour = 0xAFFF0000;
constexpr const char* kPieceDataFile = "\\info\\globalreferences\\puzzlepieces\\piecedata.txt";

// The active area lies on the board; a larger one is drawn as the whole board.
constexpr NumberField kAreaRows{"the active area's row count", 0, PuzzleObject::kRows};
constexpr NumberField kAreaColumns{"the active area's column count", 0, PuzzleObject::kColumns};
// The numbers of a piece record, in file order. A piece off the board is skipped, since no drop or rule
// reaches it; column -1 is the lead-in cell at the board's origin, left of the grid, where items start.
constexpr NumberField kVelocityX{"velocity x"};
constexpr NumberField kVelocityY{"velocity y"};
constexpr NumberField kAccelerationX{"acceleration x"};
constexpr NumberField kAccelerationY{"acceleration y"};
constexpr NumberField kMass{"mass"};
constexpr NumberField kPositionX{"x position", INT16_MIN, INT16_MAX, nullptr, PuzzleObject::kBoardLeft};
constexpr NumberField kPositionY{"y position", INT16_MIN, INT16_MAX, nullptr, PuzzleObject::kBoardTop};
constexpr NumberField kGridColumn{"grid column", -1, PuzzleObject::kColumns - 1, "piece"};
constexpr NumberField kGridRow{"grid row", 0, PuzzleObject::kRows - 1, "piece"};
constexpr NumberField kTemperature{"temperature"};

TransformedVertex Vertex(int x, int y, uint32_t colour) {
    TransformedVertex v;
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
    v.diffuse = colour;
    return v;
}

// The rectangle (x, y, w, h) as a two-triangle strip.
std::vector<TransformedVertex> Strip(int x, int y, int w, int h, uint32_t colour) {
    // Corners go bottom-left, top-left, bottom-right, top-right, so the strip's two triangles
    // cover the rectangle: e.g. (0, 0, 10, 5) gives (0,5), (0,0), (10,5), (10,0).
    return {Vertex(x, y + h, colour), Vertex(x, y, colour), Vertex(x + w, y + h, colour),
            Vertex(x + w, y, colour)};
}

// Column 0 starts one cell right of kBoardLeft, so column -1 lands on kBoardLeft itself, the
// lead-in cell. E.g. column 2 gives kBoardLeft + 3 * kCellSize.
int16_t GridX(int column) {
    return SaturateInt16(static_cast<long long>(column) * PuzzleObject::kCellSize + PuzzleObject::kCellSize +
                         PuzzleObject::kBoardLeft);
}
// Rows have no lead-in cell: row 0 sits at kBoardTop.
int16_t GridY(int row) {
    return SaturateInt16(static_cast<long long>(row) * PuzzleObject::kCellSize + PuzzleObject::kBoardTop);
}

// A whole number, as the row and column counts of a puzzle file must be.
bool IsWholeNumber(const std::string& text) {
    // Spaces around the number and a sign are allowed, inner spaces are not: " -12 " passes, while
    // "1 2" and "-" fail.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    if (text[start] == '-' || text[start] == '+') ++start;
    const size_t end = text.find_last_not_of(' ');
    if (start > end) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                       text.begin() + static_cast<std::ptrdiff_t>(end) + 1,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Every occurrence of `word` (case ignored) replaced, scanning on past each replacement.
std::string ReplaceEvery(const std::string& text, const std::string& word, const std::string& replacement) {
    std::string result = text;
    size_t at = FindIgnoreCase(result, word);
    while (at != std::string::npos) {
        result.replace(at, word.size(), replacement);
        // The search goes on after the inserted text, so a replacement that holds the word, as
        // "InfoEasy" holds "Info", is not matched again and the loop ends.
        at = FindIgnoreCase(result, word, at + replacement.size());
    }
    return result;
}

bool Contains(const std::string& text, const char* word) {
    return ContainsIgnoreCase(text, word);
}
}  // namespace

PuzzleObject::PuzzleObject(EngineContext& context) : ForwardingObject(context) {
    // The cells exist from construction, so mouse handling and Spots find a grid before any load.
    BuildCells();
}

PuzzleObject::~PuzzleObject() {
    // Ends the update timer so that it fires no more for this puzzle.
    Stop();
}

void PuzzleObject::LoadObject(LoadRequest& request) {
    inner_->LoadObject(request);
    LoadPuzzleQuestions(inner_->Context());
    const std::string puzzleFile = PuzzleFileName(request);
    if (!puzzleFile.empty()) ReadPuzzleFile(puzzleFile);
    BuildCells();
}

std::string PuzzleObject::PuzzleFileName(const LoadRequest& request) {
    EngineContext& context = inner_->Context();
    // A data file named "nothing" (once the game path is removed), a missing file, or a file of
    // under six lines means there is no puzzle file.
    if (EqualsIgnoreCase(SF_remove(request.dataFileName, context.GamePath), "nothing")) return "";
    if (!FileExists(context, request.dataFileName)) return "";
    DataFileReader reader(context, request.dataFileName);
    std::string line;
    for (int n = 1; n <= kPuzzleFileLine; ++n) {
        if (!reader.Next(line)) return "";
    }
    if (EqualsIgnoreCase(line, "nothing") || EqualsIgnoreCase(line, "unused")) return "";
    line = SF_replace(line, "<objectname>", ObjectName());
    // On Easy, every "Info" in the path, ignoring case, becomes "InfoEasy": e.g. "\info\p1.txt"
    // becomes "\InfoEasy\p1.txt".
    if (EqualsIgnoreCase(context.Difficulty, "Easy")) line = ReplaceEvery(line, "Info", "InfoEasy");
    return context.GamePath + LoadCurrentDirectory(line);
}

bool PuzzleObject::ReadPuzzleFile(const std::string& path) {
    EngineContext& context = inner_->Context();
    DataFileReader reader(context, path);
    if (!reader.IsOpen()) return false;
    std::vector<std::string> header;
    std::string line;
    // Kept apart until the whole file is read, so a refused file leaves the earlier header and
    // area in place.
    int16_t area[2] = {0, 0};
    for (int n = 1; n <= kHeaderLines; ++n) {
        if (!reader.Next(line)) {
            reader.Warn("the puzzle file ends inside its header; the puzzle is refused");
            return false;
        }
        header.push_back(line);
        if (n != 3 && n != 4) continue;
        if (!IsWholeNumber(line)) {
            reader.Warn(std::string("the active area's ") + (n == 3 ? "row" : "column") + " count \"" + line +
                        "\" is not a number; the puzzle is refused");
            return false;
        }
        area[n - 3] = *(n == 3 ? kAreaRows : kAreaColumns).Read(reader.Place(), line);
    }
    // Pieces are made as the records are read; a record cut short drops them all again.
    const int counterBefore = m_nPieceCounter;
    bool finished = false;
    while (!finished) {
        if (!ReadPieceRecord(reader, finished)) {
            reader.Warn("the puzzle file ends in the middle of a piece; the puzzle is refused");
            // Every listed piece is released and both lists are cleared, not only what this file
            // made.
            for (const auto& piece : m_colPieces) piece->Release(false);
            m_colPieces.clear();
            m_colInitial.clear();
            m_nPieceCounter = counterBefore;
            return false;
        }
    }
    // Only now do the header and area change; the header's size later tells BuildBoardVertices
    // that a file was read.
    m_strHeader = std::move(header);
    m_nAreaRows = area[0];
    m_nAreaColumns = area[1];
    m_nBoardLeft = kBoardLeft;
    m_nBoardTop = kBoardTop;
    return true;
}

bool PuzzleObject::ReadPieceRecord(DataFileReader& reader, bool& finished) {
    // A record is: a line, a line that may be "endobjectdefinitions", the type, 14 values, two
    // lines, the tag, a line, layer names up to "endlayers", and a last line.
    std::string line;
    // The end of the file where a record would begin ends the pieces as the end marker does.
    if (!reader.Next(line)) {
        finished = true;
        return true;
    }
    // Running out of lines anywhere after a record's first line means the record was cut short.
    if (!reader.Next(line)) return false;
    if (EqualsIgnoreCase(line, "endobjectdefinitions")) {
        finished = true;
        return true;
    }
    auto info = std::make_shared<PuzzlePieceMemento>();
    std::string type;
    std::string values[14];
    // Each value's line number, so a warning points at the line that holds it.
    int lines[14];
    if (!reader.Next(type)) return false;
    for (size_t k = 0; k < std::size(values); ++k) {
        if (!reader.Next(values[k])) return false;
        lines[k] = reader.LineNumber();
    }
    const auto number = [&](size_t k, const NumberField& field) {
        return field.Read({reader.Log(), reader.Path(), lines[k]}, values[k]);
    };
    info->m_strType = type;
    info->m_nVelocityX = *number(0, kVelocityX);
    info->m_nVelocityY = *number(1, kVelocityY);
    info->m_nAccelerationX = *number(2, kAccelerationX);
    info->m_nAccelerationY = *number(3, kAccelerationY);
    info->m_nMass = *number(4, kMass);
    info->m_bMovable = TextToBool(values[5]);
    info->m_nXPos = *number(6, kPositionX);
    info->m_nYPos = *number(7, kPositionY);
    // Column and row stay optional: if either is out of range, the piece is dropped once its
    // record has been read to the end.
    const auto column = number(8, kGridColumn);
    const auto row = number(9, kGridRow);
    info->m_nTemperature = *number(10, kTemperature);
    info->m_strState = values[11];
    info->m_bVisible = TextToBool(values[12]);
    info->m_strSubType = values[13];
    info->m_nAngle = 0;
    for (int n = 0; n < 2; ++n) {
        if (!reader.Next(line)) return false;
    }
    if (!reader.Next(info->m_strTag)) return false;
    if (!reader.Next(line)) return false;
    while (true) {
        if (!reader.Next(line)) return false;
        if (EqualsIgnoreCase(line, "endlayers")) break;
        if (!info->m_ptrLayers.Add(line, variable{line, "string", line})) info->AddLayer(line);
    }
    if (!reader.Next(line)) return false;
    // The whole record is consumed by now, so a skipped piece leaves the reader at the next
    // record.
    if (!column || !row) return true;
    info->m_nGridPosX = *column;
    info->m_nGridPosY = *row;

    GameObjectPtr piece = MakePiece(type);
    // The name ties the record to its piece; Reset matches on it.
    info->m_strName = piece->ObjectName();
    m_colPieces.push_back(piece);
    // m_colInitial keeps this record unchanged, since SetPuzzlePieceInfo gives the piece a copy of
    // its own.
    m_colInitial.push_back(info);
    SetPuzzlePieceInfo(*piece, info);
    piece->xval(GridX(info->m_nGridPosX));
    piece->yval(GridY(info->m_nGridPosY));
    piece->ProcessState(piece->ObjectType());
    return true;
}

GameObjectPtr PuzzleObject::MakePiece(const std::string& type) {
    EngineContext& context = inner_->Context();
    // Names run puzzlepiece1, puzzlepiece2 and on for the puzzle's whole life.
    ++m_nPieceCounter;
    auto piece = std::make_shared<MasterPuzzlePiece>(context);
    LoadRequest request;
    request.objType = type;
    request.objName = "puzzlepiece" + std::to_string(m_nPieceCounter);
    request.dataFileName = context.GamePath + kPieceDataFile;
    request.depth = 1;
    // Each piece is a child of the puzzle and is loaded from the shared piece data file.
    request.parent = ParentRef::Of(inner_->Derived());
    request.width = 300;
    request.height = 300;
    request.childrenFile = "nothing";
    request.derivedObject = piece;
    request.preferences = "unused";
    piece->LoadObject(request);
    return piece;
}

void PuzzleObject::BuildCells() {
    // Cells go row by row: cell i is column i % kColumns and row i / kColumns, so i = row *
    // kColumns + column.
    for (int i = 0; i < kCells; ++i) {
        Region& cell = m_cells[static_cast<size_t>(i)];
        cell.Name = std::to_string(i);
        cell.X1 = GridX(i % kColumns);
        cell.Y1 = GridY(i / kColumns);
        cell.X2 = SaturateInt16(cell.X1 + kCellSize);
        cell.Y2 = SaturateInt16(cell.Y1 + kCellSize);
    }
}

void PuzzleObject::BuildBoardVertices() {
    // New vertices make any kept picture stale, so the board and target pictures are dropped.
    m_boardPicture.Forget();
    m_targetPictures.clear();
    m_boardVertices.clear();
    const int boardBottom = kBoardTop + kRows * kCellSize;
    // kColumns + 1 vertical lines run from GridX(0) to GridX(kColumns); the lead-in column left of
    // GridX(0) gets none.
    for (int k = 1; k <= kColumns + 1; ++k) {
        const int x = kBoardLeft + kCellSize * k;
        m_boardVertices.push_back(Vertex(x, kBoardTop, kGridColour));
        m_boardVertices.push_back(Vertex(x, boardBottom, kGridColour));
    }
    for (int k = 0; k <= kRows; ++k) {
        const int y = kBoardTop + kCellSize * k;
        // Horizontal lines span the same columns, one at each of the kRows + 1 row borders.
        m_boardVertices.push_back(Vertex(GridX(0), y, kGridColour));
        m_boardVertices.push_back(Vertex(GridX(kColumns), y, kGridColour));
    }
    // Without a puzzle file there is no active area to show.
    m_areaVertices.clear();
    // A header of at least four lines shows that a puzzle file was read.
    if (m_strHeader.size() < 4) return;
    // The area starts at the grid's top-left corner and spans m_nAreaColumns by m_nAreaRows cells.
    m_areaVertices =
        Strip(GridX(0), kBoardTop, m_nAreaColumns * kCellSize, m_nAreaRows * kCellSize, kAreaColour);
}

void PuzzleObject::TurnOn() {
    inner_->TurnOn();
    // A copy is walked, so a piece's TurnOn that changes m_colPieces cannot spoil the loop.
    for (const auto& piece : std::vector(m_colPieces)) piece->TurnOn();
    m_bDragging = false;
    BuildBoardVertices();
    m_bSolvedNotified = false;
    m_bSolved = false;
}

void PuzzleObject::TurnOff() {
    for (const auto& piece : std::vector(m_colPieces)) piece->TurnOff();
    Stop();
    std::weak_ptr<GameObject>& current = PuzzleRunState::Of(inner_->Context()).current;
    // Only this puzzle's own entry is cleared; another puzzle made current since then keeps its
    // place.
    if (current.lock().get() == this) current.reset();
    inner_->TurnOff();
}

void PuzzleObject::Start() {
    EngineContext& context = inner_->Context();
    // One timer per puzzle: a second Start keeps the running one and only makes this puzzle
    // current again.
    if (m_nPuzzleUpdateTimerID == 0) {
        // The callback holds no pointer to the puzzle. It looks up the current puzzle and acts
        // only when that puzzle's timer has this id, so a tick of another puzzle's timer updates
        // nothing.
        m_nPuzzleUpdateTimerID = context.timers.Start(kStepMs, [&context](uint32_t id) {
            auto current = PuzzleRunState::Of(context).current.lock();
            auto* puzzle = dynamic_cast<PuzzleObject*>(current.get());
            if (puzzle && puzzle->PuzzleUpdateTimerID() == id) puzzle->UpdateGameData();
        });
    }
    // Made current even when the timer was already running.
    PuzzleRunState::Of(context).current = inner_->Derived();
}

void PuzzleObject::Stop() {
    if (m_nPuzzleUpdateTimerID == 0) return;
    inner_->Context().timers.Kill(m_nPuzzleUpdateTimerID);
    m_nPuzzleUpdateTimerID = 0;
}

void PuzzleObject::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                 bool& isValid) {
    // Substrings are matched ignoring case, in this order, so a message that holds "startpuzzle"
    // starts the puzzle whatever else it names.
    if (Contains(message, "startpuzzle")) {
        Start();
    } else if (Contains(message, "stoppuzzle")) {
        Stop();
    } else if (Contains(message, "resetpuzzle")) {
        Reset();
    } else {
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
}

void PuzzleObject::SendInner(const std::string& text) {
    std::string message = text;
    bool isValid = false;
    // The validity answer is not used.
    inner_->HandleMessage(message, nullptr, false, isValid);
}

void PuzzleObject::NotifyUp(const std::string& text) {
    std::string message = text;
    bool isValid = false;
    inner_->NotifyParent(message, false, isValid);
}

void PuzzleObject::UpdateGameObject(int16_t X, int16_t Y, const std::string& action) {
    for (int i = 0; i < kCells; ++i) {
        // The last cell that holds the point wins; outside every cell, the previous current cell
        // stays.
        if (m_cells[static_cast<size_t>(i)].AreWeInRegion(X, Y)) m_nCurrentCell = i;
    }
    const bool over = Contains(action, "mouseover");
    const bool click = Contains(action, "mouseclick");
    const bool book = Contains(action, "medicalbook");
    // The branch order sets the mode. A drag follows the mouse first; a medical-book click
    // explains; a mouse-over with a tool that is neither book nor hand starts placing; a plain
    // click picks up; a click while placing places; a click while dragging drops.
    if (m_bDragging && over) {
        m_ptrHeld->xval(X);
        m_ptrHeld->yval(Y);
    } else if (!m_bDragging && !m_bPlacing && click && book) {
        ExplainPieces(X, Y);
    } else if (!m_bDragging && over && !book && !Contains(action, "hand")) {
        m_bPlacing = true;
    } else if (!m_bDragging && !m_bPlacing && click) {
        PickUp(X, Y);
    } else if (m_bPlacing && click) {
        PlaceNewPiece(action);
    } else if (m_bDragging && click) {
        Drop();
    } else {
        // Any other action goes to the inner object.
        inner_->UpdateGameObject(X, Y, action);
    }
}

void PuzzleObject::ExplainPieces(int16_t X, int16_t Y) {
    for (const auto& piece : std::vector(m_colPieces)) {
        // Each piece under the point sets the hand cursor and sends "toobj_doctor_runstate_info"
        // with its type appended.
        if (!piece->AreWeOnTheObject(X, Y)) continue;
        SendInner("cursor_hand");
        SendInner("toobj_doctor_runstate_info" + piece->ObjectType());
    }
}

void PuzzleObject::PickUp(int16_t X, int16_t Y) {
    for (const auto& piece : m_colPieces) {
        const auto info = PuzzlePieceInfo(*piece);
        // Only movable pieces with a record can be held; with several under the point, the last in
        // the list is held.
        if (!info || !info->m_bMovable || !piece->AreWeOnTheObject(X, Y)) continue;
        m_ptrHeld = piece;
        m_bDragging = true;
    }
}

void PuzzleObject::PlaceNewPiece(const std::string& action) {
    // The click ends placing whatever comes of it. A piece needs a cell to stand on and a piece tool to be
    // made of; without them the held tool stays in the hand.
    m_bPlacing = false;
    if (m_nCurrentCell < 0 || Contains(action, "hand")) return;
    // What remains of the action after "mouseclick" and "cursor" are removed is the piece type.
    const std::string type = SF_remove(SF_remove(action, "mouseclick"), "cursor");
    GameObjectPtr piece = MakePiece(type);
    piece->SetVisible(true);
    piece->TurnOn();
    // The new piece is held before Drop, so it snaps to the current cell like a dragged one.
    m_colPieces.push_back(piece);
    m_ptrHeld = piece;
    const int cell = m_nCurrentCell;
    Drop();
    auto info = std::make_shared<PuzzlePieceMemento>();
    info->m_strName = piece->ObjectName();
    info->m_strType = type;
    info->m_bMovable = true;
    info->m_nXPos = piece->xpos();
    info->m_nYPos = piece->ypos();
    // The cell number is split back into column and row as BuildCells laid it out.
    info->m_nGridPosX = static_cast<int16_t>(cell % kColumns);
    info->m_nGridPosY = static_cast<int16_t>(cell / kColumns);
    info->m_bVisible = true;
    SetPuzzlePieceInfo(*piece, info);
    // Its record joins the initial list, so Reset can find it by name.
    m_colInitial.push_back(info);
    piece->ProcessState(type);
    m_bPlacing = false;
    // The placed tool leaves the hand.
    SendInner("removeobj_currenttool");
}

void PuzzleObject::Drop() {
    // With no cell or no held piece nothing changes, and a drag goes on.
    if (m_nCurrentCell < 0 || !m_ptrHeld) return;
    const Region& cell = m_cells[static_cast<size_t>(m_nCurrentCell)];
    // The piece snaps to the cell's top-left corner.
    m_ptrHeld->xval(cell.X1);
    m_ptrHeld->yval(cell.Y1);
    m_bDragging = false;
    m_bPlacing = false;
    m_ptrHeld.reset();
}

void PuzzleObject::Reset() {
    Stop();
    for (const auto& piece : m_colPieces) {
        const std::string type = piece->ObjectType();
        // Only pieces whose type names matter or light are put back; the others stay where they
        // are.
        if (!Contains(type, "matter") && !Contains(type, "light")) continue;
        const auto initial = std::find_if(m_colInitial.begin(), m_colInitial.end(), [&](const auto& info) {
            return EqualsIgnoreCase(info->m_strName, piece->ObjectName());
        });
        const auto own = PuzzlePieceInfo(*piece);
        // A piece without its own record, or without an initial record of its name, is left alone.
        // Otherwise the initial values are copied over its own, and the piece returns to its grid
        // cell.
        if (initial == m_colInitial.end() || !own) continue;
        (*initial)->CopyVal(*own);
        piece->xval(GridX(own->m_nGridPosX));
        piece->yval(GridY(own->m_nGridPosY));
    }
    // The target cell and any held piece are forgotten.
    m_nCurrentCell = -1;
    m_ptrHeld.reset();
    m_bDragging = false;
    m_bPlacing = false;
}

void PuzzleObject::Refresh(int16_t offsetX, int16_t offsetY) {
    if (!Visible()) return;
    // The inner object draws shifted by the board's origin; pieces draw at their own positions.
    inner_->Refresh(SaturateInt16(offsetX + m_nBoardLeft), SaturateInt16(offsetY + m_nBoardTop));
    DrawBoard();
    for (const auto& piece : std::vector(m_colPieces)) {
        if (piece->Visible()) piece->Refresh(0, 0);
    }
}

void PuzzleObject::RefreshDirectXDD(int16_t offsetX, int16_t offsetY) {
    if (!Visible()) return;
    inner_->RefreshDirectXDD(SaturateInt16(offsetX + m_nBoardLeft), SaturateInt16(offsetY + m_nBoardTop));
    DrawBoard();
    for (const auto& piece : std::vector(m_colPieces)) {
        if (piece->Visible()) piece->RefreshDirectXDD(0, 0);
    }
}

void PuzzleObject::RefreshDirectX(int16_t offsetX, int16_t offsetY) {
    inner_->RefreshDirectX(SaturateInt16(offsetX + m_nBoardLeft), SaturateInt16(offsetY + m_nBoardTop));
    if (!Visible()) return;
    DrawBoard();
    for (const auto& piece : std::vector(m_colPieces)) {
        if (piece->Visible()) piece->RefreshDirectX(0, 0);
    }
    // Effects stop for good once WalkEffects returns false.
    if (m_bEffectsOn && !WalkEffects(m_colEffects)) m_bEffectsOn = false;
}

void PuzzleObject::DrawBoard() {
    GraphicsBackEnd* graphics = inner_->Context().Graphics.get();
    // Without a graphics back-end, nothing of the board is drawn.
    if (!graphics) return;
    // The grid lines are opaque, so they may cross each other and the translucent area.
    const bool kept = m_boardPicture.Draw(*graphics, [&] {
        return std::vector<ColouredShapes>{{PrimitiveKind::TriangleStrip, m_areaVertices},
                                           {PrimitiveKind::LineList, m_boardVertices}};
    });
    // Where the back-end keeps no picture, the same shapes are drawn directly, the area first so
    // that the lines lie over it.
    if (!kept) {
        if (!m_areaVertices.empty())
            graphics->DrawColouredPrimitives(PrimitiveKind::TriangleStrip, m_areaVertices);
        graphics->DrawColouredPrimitives(PrimitiveKind::LineList, m_boardVertices);
    }
    DrawTarget(*graphics);
}

void PuzzleObject::DrawTarget(GraphicsBackEnd& graphics) {
    if (m_nCurrentCell < 0) return;
    const Region& cell = m_cells[static_cast<size_t>(m_nCurrentCell)];
    TargetPlace place{cell.X1, cell.Y1, kCellSize, kCellSize};
    // Dragging sizes the target to the held piece and placing uses one cell; otherwise no target
    // shows.
    if (m_bDragging && m_ptrHeld) {
        place.w = m_ptrHeld->width();
        place.h = m_ptrHeld->height();
    } else if (!m_bPlacing) {
        return;
    }
    const auto strip = [&] { return Strip(place.x, place.y, place.w, place.h, kTargetColour); };
    // One kept picture per target rectangle, so each new size or place makes one more picture.
    const bool kept = m_targetPictures[place].Draw(graphics, [&] {
        return std::vector<ColouredShapes>{{PrimitiveKind::TriangleStrip, strip()}};
    });
    if (!kept) graphics.DrawColouredPrimitives(PrimitiveKind::TriangleStrip, strip());
}

void PuzzleObject::Release(bool finalRelease) {
    Stop();
    // Pieces, records and kept pictures go before the base object is released.
    for (const auto& piece : std::vector(m_colPieces)) piece->Release(false);
    m_colPieces.clear();
    m_colInitial.clear();
    m_ptrHeld.reset();
    m_colEffects.clear();
    m_bEffectsOn = false;
    m_boardPicture.Forget();
    m_targetPictures.clear();
    ForwardingObject::Release(finalRelease);
}

ObjectReport PuzzleObject::Report() const {
    ObjectReport report = inner_->Report();
    // The puzzle's own effects follow any its inner object holds, in the one effects field.
    if (!m_colEffects.empty()) {
        // E.g. an inner " effects=a" becomes " effects=a,b".
        const bool listed = report.extras.find(" effects=") != std::string::npos;
        report.extras += (listed ? "," : " effects=") + EffectNames(m_colEffects);
    }
    report.extras += std::string(" running=") + (m_nPuzzleUpdateTimerID != 0 ? "1" : "0") +
                     " dragging=" + (m_bDragging ? "1" : "0") + " placing=" + (m_bPlacing ? "1" : "0") +
                     " cell=" + (m_nCurrentCell < 0 ? std::string("-") : std::to_string(m_nCurrentCell)) +
                     " held=" + (m_ptrHeld ? m_ptrHeld->ObjectName() : std::string("-")) +
                     " solved=" + (m_bSolved ? "1" : "0") + " pieces=" + std::to_string(m_colPieces.size());
    // The pieces are listed after the puzzle in the report.
    report.after = m_colPieces;
    return report;
}

}  // namespace pellavan

namespace pellavan {

std::vector<AccessSpot> PuzzleObject::Spots(int left, int top) {
    std::vector<AccessSpot> spots;
    // One spot per grid cell, shifted by left and top, with its point at the cell's centre.
    for (const Region& cell : m_cells) {
        const int x = left + cell.X1, y = top + cell.Y1;
        spots.push_back(
            AccessSpot{ObjectName(), x, y, kCellSize, kCellSize, x + kCellSize / 2, y + kCellSize / 2});
    }
    return spots;
}

}  // namespace pellavan

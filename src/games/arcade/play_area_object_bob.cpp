/*
 * Runs the bobbler game. BuildGame scatters 15 good and 15 bad drifting cells. Each tick moves
 * them all and ends the game once no unclicked bad cell or no visible good cell is left. A click
 * on anything but an unclicked bad cell costs a life and, while fewer than 40 cells have been
 * made, adds three bad ones.
 */
#include "games/arcade/play_area_object_bob.h"

#include <algorithm>

#include "games/arcade/arcade_random.h"
#include "games/arcade/cell_object_bobbler.h"
#include "media/graphics/graphics_backend.h"

namespace pellavan {

namespace {
constexpr int16_t kStartLives = 5;
constexpr int kStartCells = 30;
constexpr int kBatch = 3;
constexpr int kBatchesBelow = 40;

// The data file of bad cell i: rarer pictures for the multiples of larger numbers.
const char* BadCellFile(int i) {
    // The tests run in order: 24 gives cell1, 20 cell2, 16 cell3, 18 cell4 and 4 cell5, while 2,
    // 14 or any odd number gives cell6.
    if (i % 12 == 0) return "\\cell1data.txt";
    if (i % 10 == 0) return "\\cell2data.txt";
    if (i % 8 == 0) return "\\cell3data.txt";
    if (i % 6 == 0) return "\\cell4data.txt";
    if (i % 4 == 0) return "\\cell5data.txt";
    return "\\cell6data.txt";
}
}  // namespace

PlayAreaObject_Bob::PlayAreaObject_Bob(EngineContext& context) : PlayAreaObject(context, "bobbler") {
    // Setting the lives here means Report shows 5 before any game is built.
    m_nLives = kStartLives;
}

bool PlayAreaObject_Bob::BuildGame() {
    m_bStopped = true;
    // A game after a lost one starts with its lives back, or its first wrong click would lose it again.
    m_nLives = kStartLives;
    inner_->TurnOn();
    // Odd i are good and even i bad, so 30 cells give 15 of each.
    for (int i = 1; i <= kStartCells; ++i) CreateBobbler(i, i % 2 == 1 ? "good" : "bad");
    m_nCellsCreated = kStartCells;
    ShowPlayButton();
    return true;
}

void PlayAreaObject_Bob::CreateBobbler(int i, const std::string& type) {
    const char* file = type == "good" ? "\\gooddata.txt" : BadCellFile(i);
    auto cell = CreateCell<CellObject_Bobbler>(type, "cell" + std::to_string(i), CellFile(file));
    // The corner is drawn over the screen less the cell's own size, so the whole cell starts in sight.
    cell->xval(DrawNearest(Context(), std::max(kScreenWidth - cell->width(), 0), 0));
    cell->yval(DrawNearest(Context(), std::max(kScreenHeight - cell->height(), 0), 0));
    cell->SetVisible(true);
    cell->TurnOn();
}

void PlayAreaObject_Bob::AddBatch(int k) {
    // New names carry on from the count: 31 to 33, then 34 to 36.
    for (int i = m_nCellsCreated + 1; i <= m_nCellsCreated + k; ++i) CreateBobbler(i, "bad");
    m_nCellsCreated = static_cast<int16_t>(m_nCellsCreated + k);
}

void PlayAreaObject_Bob::Tick() {
    bool badLeft = false, goodLeft = false;
    for (const auto& cell : std::vector(m_colCells)) {
        // A clicked bad cell leaves "default" and no longer counts, even while it stays visible
        // and moving.
        if (cell->Visible() && cell->ObjectType() == "bad" && cell->CurrentState() == "default")
            badLeft = true;
        if (cell->Visible() && cell->ObjectType() == "good") goodLeft = true;
        // Hidden cells are updated too.
        cell->Update();
    }
    // The win is tested first, so a tick with neither kind left counts as won.
    if (!badLeft) {
        EndGame(true);
    } else if (!goodLeft) {
        EndGame(false);
    }
}

void PlayAreaObject_Bob::Click(int16_t x, int16_t y) {
    for (const auto& cell : std::vector(m_colCells)) {
        // Every visible cell under the point is handled, so overlapping cells each score or each
        // cost a life.
        if (!cell->Visible() || !cell->AreWeOnTheObject(x, y)) continue;
        if (cell->ObjectType() == "bad" && cell->CurrentState() == "default") {
            cell->ProcessState("bad");
            cell->Send("specialeffect_flowerfireworks");
            cell->Run("runsound hit");
            continue;
        }
        DecrementLife(1);
        cell->Run("runsound owww");
        if (m_nLives <= 0) {
            EndGame(false);
            return;
        }
        // Batches come when 30, 33, 36 and 39 cells have been made, so at most 12 extra bad cells,
        // 42 in all.
        if (m_nCellsCreated < kBatchesBelow) AddBatch(kBatch);
    }
}

std::string PlayAreaObject_Bob::KindReport() const {
    return " created=" + std::to_string(m_nCellsCreated);
}

}  // namespace pellavan

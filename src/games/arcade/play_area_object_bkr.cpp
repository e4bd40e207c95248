/*
 * Runs the blinker game on the base play area. BuildGame lays out 32 bricks, a ball and a paddle.
 * Each tick breaks bricks, bounces the ball off the paddle, moves both and handles a ball lost to
 * the gutter. Phase 1 is play. Phase 2, set after a lost ball, freezes ticks until "restartgame".
 */
#include "games/arcade/play_area_object_bkr.h"

#include "games/arcade/arcade_random.h"
#include "games/arcade/cell_object_bball.h"
#include "games/arcade/cell_object_blinker.h"

namespace pellavan {

namespace {
constexpr int kBricks = 32;
constexpr int kBrickExpiry = 45;
constexpr int16_t kPaddleY = 550;

// The data file of brick i.
const char* BrickFile(int i) {
    // The tests run in this order, so 12 and 30 take cell1, 10 cell2, 8 cell3, 9 cell4 and 7
    // cell5.
    if (i % 6 == 0) return "\\cell1data.txt";
    if (i % 5 == 0) return "\\cell2data.txt";
    if (i % 4 == 0) return "\\cell3data.txt";
    if (i % 3 == 0) return "\\cell4data.txt";
    return "\\cell5data.txt";
}
}  // namespace

PlayAreaObject_Bkr::PlayAreaObject_Bkr(EngineContext& context) : PlayAreaObject(context, "blinker") {}

PlayAreaObject_Bkr::~PlayAreaObject_Bkr() = default;

bool PlayAreaObject_Bkr::BuildGame() {
    m_nLives = 3;
    m_bStopped = true;
    inner_->TurnOn();
    int a = DrawNearest(Context(), 10, 1);
    int b = DrawNearest(Context(), 9, 1);
    // The clamps keep b at least 5 and a at least 3, so i % a never divides by zero; an a below 3
    // becomes 5, not 3. With a=5, brick 7 sits at x=(7%5)*50+100=200 and brick 5 at x=100.
    if (b < 5) b = 5;
    if (a < 3) a = 5;
    for (int i = 1; i <= kBricks; ++i) {
        auto brick =
            CreateCell<CellObject_Blinker>("cell1", "cell" + std::to_string(i), CellFile(BrickFile(i)));
        brick->xval(static_cast<int16_t>((i % a) * 50 + 100));
        brick->yval(SaturateInt16(NearestEven(static_cast<double>(i) / b) * 50));
        brick->SetVisible(true);
        brick->TurnOn();
    }
    // The ball and paddle are loaded with inGame false, so m_colCells holds only the bricks that
    // BreakBricks walks.
    m_ptrBall = CreateCell<CellObject_BBall>("shot", "shot1", CellFile("\\balldata.txt"), false);
    m_ptrBall->xval(300);
    m_ptrBall->yval(300);
    m_ptrBall->TurnOn();
    m_ptrPaddle = CreateCell<CellObject_Blinker>("paddle", "paddle1", CellFile("\\paddledata.txt"), false);
    m_ptrPaddle->SetGoodCell(true);
    m_ptrPaddle->xval(350);
    m_ptrPaddle->yval(kPaddleY);
    m_ptrPaddle->SetGoal(350, kPaddleY);
    m_ptrPaddle->TurnOn();
    ShowPlayButton();
    m_nPhase = 1;
    return true;
}

void PlayAreaObject_Bkr::Tick() {
    // In phase 2 the ball and paddle stay where they are.
    if (m_nPhase != 1 || !m_ptrBall || !m_ptrPaddle) return;
    // The win is checked before the ball moves, so the last brick's expiry ends the game on that
    // very tick.
    if (!BreakBricks()) {
        EndGame(true);
        return;
    }
    if (m_ptrBall->DidWeHitCell(*m_ptrPaddle)) m_ptrBall->ChangeDirection(*m_ptrPaddle, 1);
    m_ptrBall->Update();
    m_ptrPaddle->Update();
    if (m_ptrBall->DidWeHitTheGutter()) LoseBall();
}

bool PlayAreaObject_Bkr::BreakBricks() {
    bool remains = false;
    for (const auto& cell : std::vector(m_colCells)) {
        if (!cell->Visible()) continue;
        // A brick counts as left while it is visible, broken or not, so the game is won only once
        // the last broken brick has been hidden.
        remains = true;
        auto* brick = dynamic_cast<CellObject_Blinker*>(cell.get());
        if (cell->CurrentState() == "bad") {
            // The count rises once a tick, so a broken brick is hidden on the 46th tick after it
            // broke.
            if (brick && ++brick->m_nExpiredTicks > kBrickExpiry) cell->SetVisible(false);
            continue;
        }
        if (!m_ptrBall->DidWeHitCell(*cell)) continue;
        cell->ProcessState("bad");
        cell->Run("runsound bounce");
        m_ptrBall->ChangeDirection(*cell, 1);
        m_ptrBall->Send("specialeffect_flowerfireworks");
    }
    return remains;
}

void PlayAreaObject_Bkr::LoseBall() {
    m_ptrBall->Run("runsound hit");
    m_ptrBall->ResetBall();
    DecrementLife(1);
    if (m_nLives <= 0) {
        EndGame(false);
        return;
    }
    std::string replay = "replaygame";
    bool isValid = false;
    // Sent through HandleMessage so that HandleOwnMessage sets phase 2 and asks the parent to show
    // the replay button.
    HandleMessage(replay, nullptr, false, isValid);
}

void PlayAreaObject_Bkr::Move(int16_t x, int16_t /*y*/) {
    // Only x follows the mouse. The paddle jumps there on its next Update.
    if (m_ptrPaddle) m_ptrPaddle->SetGoal(x, kPaddleY);
}

bool PlayAreaObject_Bkr::HandleOwnMessage(const std::string& message) {
    if (ContainsIgnoreCase(message, "replaygame")) {
        m_nPhase = 2;
        Notify("showobj_replay");
        return true;
    }
    if (ContainsIgnoreCase(message, "restartgame")) {
        m_nPhase = 1;
        return true;
    }
    return false;
}

std::string PlayAreaObject_Bkr::KindReport() const {
    return " phase=" + std::to_string(m_nPhase);
}

}  // namespace pellavan

/*
 * Builds a pipe puzzle piece's dump line: the inner object's report, extended from the piece's
 * puzzle record with its type, velocity, movability, state, layers, grid cell and subtype.
 */
#include "games/puzzle/master_puzzle_piece.h"

#include "games/puzzle/piece_record.h"
#include "games/puzzle/puzzle_piece_memento.h"

namespace pellavan {

namespace {
std::string OrDash(const std::string& text) {
    // Empty texts show as "-" so that each report field stays one word.
    return text.empty() ? "-" : text;
}
}  // namespace

ObjectReport MasterPuzzlePiece::Report() const {
    ObjectReport report = inner_->Report();
    const auto info = PuzzlePieceInfo(*this);
    // An object without a puzzle record reports as the inner object alone.
    if (!info) return report;
    report.extras += " ptype=" + OrDash(ObjectType()) + " v=" + std::to_string(info->m_nVelocityX) + "," +
                     std::to_string(info->m_nVelocityY) + " movable=" + (info->m_bMovable ? "1" : "0") +
                     " pstate=" + OrDash(info->m_strState) + " layers=" + info->LayerList() +
                     " grid=" + std::to_string(info->m_nGridPosX) + "," + std::to_string(info->m_nGridPosY) +
                     " subtype=" + OrDash(info->m_strSubType);
    return report;
}

}  // namespace pellavan

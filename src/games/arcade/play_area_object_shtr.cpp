/*
 * Runs the shooter arcade game. It reads a cell list and a formations file, builds enemies at the
 * points of one drawn formation, ten shots and the child's ship, then moves them on each tick,
 * scores hits and ends the game. Cells sit in m_colCells in a fixed order: the enemies, then the
 * shots, then the ship. EnemyCount, FreeShot, Ship, Tick and MoveShot all find cells by that
 * order. Enemies fire through EnemyFire and the child fires through Click, and both take a hidden
 * shot; a shot's good flag decides whether it can hit enemies or the ship.
 */
#include "games/arcade/play_area_object_shtr.h"

#include <algorithm>

#include "games/arcade/arcade_random.h"
#include "games/arcade/cell_object_shooter.h"
#include "games/arcade/cell_object_shot.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/number_field.h"

namespace pellavan {

namespace {
// The shot slots between the enemies and the ship; EnemyCount and FreeShot both rely on this
// count.
constexpr int kShots = 10;
// Ticks a hit enemy stays shown: Tick counts its m_nExpiredTicks up from 1 and hides it once the
// count passes 45.
constexpr int kExpiry = 45;
// Ticks between two shots of the child; Tick lowers m_nFireCooldown by one each tick.
constexpr int16_t kFireCooldown = 5;
// The line the child's ship moves along and its shots start from.
constexpr int16_t kPlayerY = 535;
constexpr const char* kFormationsFile = "\\info\\shooterdata.txt";
// An enemy's point must lie on the 800 x 600 screen, or no shot could reach it and the game never ends.
constexpr NumberField kPointX{"an enemy's x", 0, 799, "point"};
constexpr NumberField kPointY{"an enemy's y", 0, 599, "point"};

// A piece of the formations text with the line it starts on.
struct Piece {
    std::string text;
    int line;
};

// The lines joined into one text (a line break separates nothing), split at single spaces.
std::vector<Piece> FormationPieces(DataFileReader& reader) {
    std::vector<Piece> pieces;
    // True while the last piece reached the end of its line with no space after it, so the next
    // line's first text continues it; an empty line leaves the flag as it was.
    bool open = false;
    for (std::string line; reader.Next(line);) {
        size_t start = 0;
        // Each space ends a piece: the text before it extends an open piece, or else starts a new
        // piece when not empty, so runs of spaces add no empty pieces.
        for (size_t space; (space = line.find(' ', start)) != std::string::npos; start = space + 1) {
            if (open) {
                pieces.back().text += line.substr(start, space - start);
            } else if (space > start) {
                pieces.push_back({line.substr(start, space - start), reader.LineNumber()});
            }
            open = false;
        }
        // Nothing follows the last space, or the line is empty: the flag keeps the value the loop
        // left.
        if (start == line.size()) continue;
        if (open) {
            pieces.back().text += line.substr(start);
        } else {
            pieces.push_back({line.substr(start), reader.LineNumber()});
        }
        // E.g. the lines "10 2" and "0 *" give "10", "20" and "*": "2" stays open and "0" joins
        // it.
        open = true;
    }
    return pieces;
}
}  // namespace

PlayAreaObject_Shtr::PlayAreaObject_Shtr(EngineContext& context) : PlayAreaObject(context, "shooter") {}

PlayAreaObject_Shtr::~PlayAreaObject_Shtr() = default;

bool PlayAreaObject_Shtr::ReadCellList(std::vector<std::string>& entries) {
    if (CellListFile().empty()) {
        WarnData(Context(), ObjectName(), "no cell list file is named; the shooter game does not start");
        return false;
    }
    DataFileReader reader(Context(), CellListFile());
    if (!reader.IsOpen()) return false;
    for (std::string line; reader.Next(line);) {
        // Blank and all-space lines take no place among the entries.
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        // Each entry is resolved against the play area's directory.
        entries.push_back(ResolvePathDirectives(Directory(), line));
    }
    // Entry 0 is the ship, the last entry the shots and those between the enemies, so three
    // entries are the least that fill every role.
    if (entries.size() >= 3) return true;
    reader.Warn(
        "a cell list needs the ship, at least one enemy and the shots (3 lines); the shooter game "
        "does not start");
    return false;
}

bool PlayAreaObject_Shtr::ReadFormations() {
    const std::string path = Context().GamePath + kFormationsFile;
    DataFileReader reader(Context(), path);
    if (!reader.IsOpen()) return false;
    // Earlier formations are dropped, so reading again replaces them rather than adding.
    m_colFormations.clear();
    Formation current;
    const auto pieces = FormationPieces(reader);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A "*" closes the formation built so far; points after the last "*" never reach the list.
        if (pieces[i].text == "*") {
            m_colFormations.push_back(current);
            current.clear();
        } else if (i + 1 < pieces.size()) {
            // Each value is read with the line its piece started on, so a warning points at that
            // line.
            const auto x = kPointX.Read({reader.Log(), reader.Path(), pieces[i].line}, pieces[i].text);
            const auto y =
                kPointY.Read({reader.Log(), reader.Path(), pieces[i + 1].line}, pieces[i + 1].text);
            if (x && y) {
                CoordObject point;
                point.SetParams(*x, *y);
                current.push_back(point);
            }
            ++i;
        }
    }
    if (!m_colFormations.empty()) return true;
    reader.Warn("no formation is closed by \"*\"; the shooter game does not start");
    return false;
}

bool PlayAreaObject_Shtr::BuildGame() {
    // Two lives: after the second hit on the ship, MoveShot ends the game.
    m_nLives = 2;
    m_bStopped = true;
    inner_->TurnOn();
    std::vector<std::string> entries;
    // If either file fails, the build stops before any cell is made.
    if (!ReadCellList(entries) || !ReadFormations()) return false;
    const size_t n = entries.size();
    // The drawn number is 1-based, hence the minus one below.
    m_nFormation = DrawNearest(Context(), static_cast<double>(m_colFormations.size()) - 1, 1);
    const Formation& formation = m_colFormations[static_cast<size_t>(m_nFormation) - 1];
    // One enemy per point of the formation, so EnemyCount equals formation.size() once the shots
    // and the ship follow.
    for (size_t i = 1; i <= formation.size(); ++i) {
        auto enemy = std::make_shared<CellObject_Shooter>(Context());
        // k picks an enemy entry. Entry k - 1 is loaded as "cell" plus k, named with the enemy's
        // position added: e.g. k = 2, i = 3 gives "cell2" and "cell23".
        const int k = DrawNearest(Context(), static_cast<double>(n) - 3, 2);
        const std::string name = "cell" + std::to_string(k);
        LoadCell(enemy, name, name + std::to_string(i), entries[static_cast<size_t>(k) - 1]);
    }
    // The ten shots follow the enemies; all are loaded from the last entry and hidden until fired.
    for (int j = 1; j <= kShots; ++j) {
        auto shot = std::make_shared<CellObject_Shot>(Context());
        shot->SetVisible(false);
        LoadCell(shot, "shot", "shot" + std::to_string(j), entries[n - 1]);
    }
    // The ship is loaded last, so it is the final cell, where Ship and Tick look for it.
    LoadCell(std::make_shared<CellObject_Shooter>(Context()), "cell1", "cell111", entries[0]);
    ShowPlayButton();
    // Iterates over a copy, so a cell taken out during these calls leaves the indices and the
    // cells valid.
    const auto cells = m_colCells;
    const size_t enemies = EnemyCount();
    // Every cell is first turned on and hidden; each branch then sets up a role by its position in
    // the list.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->TurnOn();
        cells[i]->SetVisible(false);
        auto* ship = dynamic_cast<CellObject_Shooter*>(cells[i].get());
        auto* shot = dynamic_cast<CellObject_Shot*>(cells[i].get());
        // The last cell is the child's ship, set on the 800 x 600 screen and sent to the middle of
        // its line.
        if (i + 1 == cells.size() && ship) {
            ship->TurnOn(800, 600);
            m_nPlayerY = kPlayerY;
            ship->SetGoal(400, kPlayerY);
            ship->SetGoodCell(true);
        } else if (i >= enemies && shot) {
            shot->TurnOn(800, 600);
            shot->SetGoal(0, 0);
            shot->SetGoodCell(true);
        } else if (ship && i < formation.size()) {
            ship->TurnOn(800, 600);
            ship->SetGoal(formation[i].X, formation[i].Y);
            ship->SetGoodCell(false);
        }
    }
    return true;
}

// Reads both files only for their warnings; the entries are dropped, though ReadFormations still
// replaces m_colFormations.
void PlayAreaObject_Shtr::CheckGameFiles() {
    std::vector<std::string> entries;
    ReadCellList(entries);
    ReadFormations();
}

size_t PlayAreaObject_Shtr::EnemyCount() const {
    // E.g. 8 enemies, 10 shots and the ship make 19 cells, and 19 - 10 - 1 = 8; with 10 cells or
    // fewer the result is 0.
    return m_colCells.size() > kShots ? m_colCells.size() - kShots - 1 : 0;
}

CellObject_Shooter* PlayAreaObject_Shtr::Ship() const {
    return m_colCells.empty() ? nullptr : dynamic_cast<CellObject_Shooter*>(m_colCells.back().get());
}

std::shared_ptr<CellObject_Shot> PlayAreaObject_Shtr::FreeShot() const {
    const size_t first = EnemyCount();
    // Only the ten slots after the enemies are searched, bounded by the list's size; the first
    // hidden shot found is returned.
    for (size_t i = first; i < first + kShots && i < m_colCells.size(); ++i) {
        auto shot = std::dynamic_pointer_cast<CellObject_Shot>(m_colCells[i]);
        if (shot && !shot->Visible()) return shot;
    }
    return nullptr;
}

void PlayAreaObject_Shtr::Tick() {
    // The cooldown falls once a tick until Click may fire again.
    if (m_nFireCooldown > 0) --m_nFireCooldown;
    bool allGone = true;
    // A copy keeps the cells and indices valid if a cell is taken out during an update.
    const auto cells = m_colCells;
    const size_t enemies = EnemyCount();
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* ship = dynamic_cast<CellObject_Shooter*>(cells[i].get());
        // A hit enemy (set to 1 by MoveShot) counts up once a tick and is hidden on the tick its
        // count reaches 46, which is 45 ticks after the hit.
        if (ship && cells[i]->ObjectType() != "shot" && ship->m_nExpiredTicks > 0 &&
            ++ship->m_nExpiredTicks > kExpiry) {
            cells[i]->SetVisible(false);
        }
        // The ship updates on every tick, shown or not.
        if (i + 1 == cells.size()) {
            cells[i]->Update();
        } else if (i >= enemies) {
            auto* shot = dynamic_cast<CellObject_Shot*>(cells[i].get());
            // A hit that ends the game stops the tick at once, so no later cell moves and the win
            // check below is not reached.
            if (shot && !MoveShot(*shot, enemies, cells)) return;
        } else if (cells[i]->Visible()) {
            cells[i]->Update();
            allGone = false;
        }
    }
    // With no enemy left shown, the child has won.
    if (allGone) EndGame(true);
}

bool PlayAreaObject_Shtr::MoveShot(CellObject_Shot& shot, size_t enemies,
                                   const std::vector<std::shared_ptr<CellObject>>& cells) {
    if (shot.Visible()) {
        const int x = shot.xpos(), y = shot.ypos(), w = shot.width(), h = shot.height();
        // A good shot tests its two top corners against each visible enemy; a bad shot tests its
        // two bottom corners against the ship.
        if (shot.IsGoodCell()) {
            for (size_t j = 0; j < enemies; ++j) {
                auto* enemy = dynamic_cast<CellObject_Shooter*>(cells[j].get());
                if (!enemy || !enemy->Visible()) continue;
                if (!enemy->AreWeOnTheObject(SaturateInt16(x), SaturateInt16(y)) &&
                    !enemy->AreWeOnTheObject(SaturateInt16(x + w), SaturateInt16(y)))
                    continue;
                // An enemy already hit is not scored again, but the shot is still spent on it.
                if (enemy->m_nExpiredTicks == 0) {
                    enemy->Run("runsound hit");
                    enemy->Send("specialeffect_flowerfireworks");
                    enemy->ProcessState("bad");
                    enemy->m_nExpiredTicks = 1;
                }
                shot.SetGettingDestroyed(true);
            }
        } else if (!shot.GettingDestroyed()) {
            CellObject_Shooter* ship = dynamic_cast<CellObject_Shooter*>(cells.back().get());
            if (ship && (ship->AreWeOnTheObject(SaturateInt16(x), SaturateInt16(y + h)) ||
                         ship->AreWeOnTheObject(SaturateInt16(x + w), SaturateInt16(y + h)))) {
                ship->Run("runsound hit");
                // After DecrementLife, a count of zero or less ends the game as lost, and the
                // false return stops Tick.
                DecrementLife(1);
                if (m_nLives <= 0) {
                    EndGame(false);
                    return false;
                }
                shot.SetGettingDestroyed(true);
            }
        }
    }
    // Every shot updates, hidden or not.
    shot.Update();
    return true;
}

void PlayAreaObject_Shtr::EnemyFire(int16_t xpos, int16_t ypos) {
    // Nothing is fired while all ten shots fly. The shot is marked bad, so MoveShot tests it
    // against the ship.
    auto shot = FreeShot();
    if (!shot) return;
    shot->SetVisible(true);
    shot->SetGoal(xpos, ypos);
    shot->Reset();
    shot->ProcessState("bad");
    shot->SetGoodCell(false);
}

void PlayAreaObject_Shtr::Click(int16_t x, int16_t /*y*/) {
    // Clicks during the cooldown are ignored. y is unused: the shot starts at the click's x on the
    // ship's line.
    if (m_nFireCooldown != 0) return;
    auto shot = FreeShot();
    CellObject_Shooter* ship = Ship();
    if (!shot || !ship) return;
    // The cooldown starts only when a shot is actually fired.
    m_nFireCooldown = kFireCooldown;
    ship->Run("runsound fire");
    shot->SetVisible(true);
    shot->SetGoal(x, m_nPlayerY);
    shot->Reset();
    shot->SetGoodCell(true);
}

void PlayAreaObject_Shtr::Move(int16_t x, int16_t /*y*/) {
    // The ship follows only the mouse's x; its y stays on the ship's line.
    if (CellObject_Shooter* ship = Ship()) ship->SetGoal(x, m_nPlayerY);
}

void PlayAreaObject_Shtr::TakeOut(const std::shared_ptr<CellObject>& cell) {
    // A cell not in the list is ignored. One that is removed is kept in m_colDoneCells, so it
    // stays alive and is counted in the report.
    const auto at = std::find(m_colCells.begin(), m_colCells.end(), cell);
    if (at == m_colCells.end()) return;
    m_colCells.erase(at);
    m_colDoneCells.push_back(cell);
}

std::string PlayAreaObject_Shtr::KindReport() const {
    return " formation=" + std::to_string(m_nFormation) + " cooldown=" + std::to_string(m_nFireCooldown) +
           " donecells=" + std::to_string(m_colDoneCells.size());
}

}  // namespace pellavan

#pragma once
#include <vector>

#include "engine/spline_state.h"  // CoordObject, a formation's points
#include "games/arcade/play_area_object.h"
#include "games/arcade/shot_launcher.h"

namespace pellavan {

class CellObject_Shooter;
class CellObject_Shot;

using Formation = std::vector<CoordObject>;

// The shooter game: a formation of enemy ships swings and fires down; the child's ship follows the mouse
// along the bottom and fires up on each click. Its cells are the N enemies, then 10 shots, then the ship.
class PlayAreaObject_Shtr : public PlayAreaObject, public ShotLauncher {
  public:
    explicit PlayAreaObject_Shtr(EngineContext& context);
    ~PlayAreaObject_Shtr() override;

    void EnemyFire(int16_t xpos, int16_t ypos) override;
    const std::vector<Formation>& Formations() const { return m_colFormations; }
    int16_t FireCooldown() const { return m_nFireCooldown; }

  protected:
    bool BuildGame() override;
    void Tick() override;
    void Click(int16_t x, int16_t y) override;
    void Move(int16_t x, int16_t y) override;
    void TakeOut(const std::shared_ptr<CellObject>& cell) override;
    int64_t TickPeriodMs(bool hard) const override { return hard ? 50 : 60; }
    std::string KindReport() const override;
    void CheckGameFiles() override;

  private:
    // The data files of the child's ship, the enemies and the shots; fewer than 3 stop the game's build.
    bool ReadCellList(std::vector<std::string>& entries);
    // The formations of "\info\shooterdata.txt"; none closed stops the game's build.
    bool ReadFormations();
    // Number of enemies: the cells before the ten shots and the child's ship.
    size_t EnemyCount() const;
    // The first hidden shot, or nothing when all ten fly.
    std::shared_ptr<CellObject_Shot> FreeShot() const;
    CellObject_Shooter* Ship() const;
    // Step c of a tick for the shot at `index`; false when the hit it took ended the game.
    bool MoveShot(CellObject_Shot& shot, size_t enemies,
                  const std::vector<std::shared_ptr<CellObject>>& cells);

    std::vector<Formation> m_colFormations;
    int16_t m_nFormation = 0;
    int16_t m_nFireCooldown = 5;
    int16_t m_nPlayerY = 535;
    std::vector<std::shared_ptr<CellObject>> m_colDoneCells;
};

}  // namespace pellavan

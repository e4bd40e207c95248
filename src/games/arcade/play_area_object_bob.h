#pragma once
#include "games/arcade/play_area_object.h"

namespace pellavan {

// The bobbler game: 30 cells drift over the screen; the child clicks the bad ones and spares the good ones.
class PlayAreaObject_Bob : public PlayAreaObject {
  public:
    explicit PlayAreaObject_Bob(EngineContext& context);

  protected:
    bool BuildGame() override;
    void Tick() override;
    void Click(int16_t x, int16_t y) override;
    bool StopsBeforeEnding() const override { return false; }
    int64_t TickPeriodMs(bool hard) const override { return hard ? 75 : 100; }
    std::string KindReport() const override;

  private:
    // Creates cell number i of the game, of the given type, placed at random and shown.
    void CreateBobbler(int i, const std::string& type);
    // Adds k more bad cells after those created so far.
    void AddBatch(int k);

    int16_t m_nCellsCreated = 0;
};

}  // namespace pellavan

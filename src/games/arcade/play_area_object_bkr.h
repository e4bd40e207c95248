#pragma once
#include "games/arcade/play_area_object.h"

namespace pellavan {

class CellObject_BBall;
class CellObject_Blinker;

// The blinker game: a ball breaks 32 bricks and bounces off the edges and a paddle that follows the mouse.
class PlayAreaObject_Bkr : public PlayAreaObject {
  public:
    explicit PlayAreaObject_Bkr(EngineContext& context);
    ~PlayAreaObject_Bkr() override;

    const std::shared_ptr<CellObject_BBall>& Ball() const { return m_ptrBall; }
    const std::shared_ptr<CellObject_Blinker>& Paddle() const { return m_ptrPaddle; }
    int16_t Phase() const { return m_nPhase; }

  protected:
    bool BuildGame() override;
    void Tick() override;
    void Move(int16_t x, int16_t y) override;
    bool HandleOwnMessage(const std::string& message) override;
    void Started() override { m_nPhase = 1; }
    int64_t TickPeriodMs(bool hard) const override { return hard ? 50 : 75; }
    std::string KindReport() const override;

  private:
    // Step 1 of a tick: counts the broken bricks on and turns the ball at each brick it touches; false
    // when no brick is left to show.
    bool BreakBricks();
    void LoseBall();

    int16_t m_nPhase = 1;
    std::shared_ptr<CellObject_BBall> m_ptrBall;
    std::shared_ptr<CellObject_Blinker> m_ptrPaddle;
};

}  // namespace pellavan

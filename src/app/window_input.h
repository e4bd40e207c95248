#pragma once
#include <cstdint>
#include <functional>

#include "app/double_press_filter.h"
#include "app/game_session.h"
#include "app/sound_service.h"
#include "platform/clock.h"
#include "platform/system.h"

namespace pellavan {

// The input of a real run on its way to the game. While the game's window is in the background the game
// waits (its clock stands, and so does its sound); the second press of a double-click whose first press
// changed the screen is dropped.
class WindowInput {
  public:
    using Dispatch = std::function<void(const InputEvent&)>;
    WindowInput(GameSession& session, PausableClock& gameClock, const Clock& realClock, SoundService& sound,
                int doubleClickMs, Dispatch dispatch);

    void Deliver(const InputEvent& event);
    // A screen change that a timer made counts for the press before it.
    void NoteScreen();

  private:
    void SetPaused(bool paused);

    GameSession& session_;
    PausableClock& gameClock_;
    const Clock& realClock_;
    SoundService& sound_;
    DoublePressFilter presses_;
    Dispatch dispatch_;
    const void* screenSeen_ = nullptr;
};

}  // namespace pellavan

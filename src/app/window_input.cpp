#include "app/window_input.h"

#include <utility>

namespace pellavan {

WindowInput::WindowInput(GameSession& session, PausableClock& gameClock, const Clock& realClock,
                         SoundService& sound, int doubleClickMs, Dispatch dispatch)
    : session_(session),
      gameClock_(gameClock),
      realClock_(realClock),
      sound_(sound),
      presses_(doubleClickMs),
      dispatch_(std::move(dispatch)) {}

void WindowInput::Deliver(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::FocusLost || event.kind == Kind::FocusGained) {
        SetPaused(event.kind == Kind::FocusLost);
        return;
    }
    const bool press = event.form.empty() && (event.kind == Kind::MouseDown || event.kind == Kind::TouchDown);
    // The double-click time is the desktop's, so it is measured on the real clock, pauses included.
    if (press && presses_.Drops(realClock_.NowMs())) return;
    if (press) presses_.Pressed(realClock_.NowMs());
    // Where no window manager hands the focus back, a press on the window is the player coming back.
    if (event.form.empty() && (press || event.kind == Kind::KeyPress || event.kind == Kind::Pad))
        SetPaused(false);
    dispatch_(event);
    NoteScreen();
}

void WindowInput::NoteScreen() {
    if (session_.CurrentScreen() == screenSeen_) return;
    screenSeen_ = session_.CurrentScreen();
    presses_.ScreenChanged();
}

void WindowInput::SetPaused(bool paused) {
    gameClock_.SetPaused(paused);
    sound_.SetPaused(paused);
}

}  // namespace pellavan

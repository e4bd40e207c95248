#pragma once
#include <SDL.h>

#include <map>
#include <vector>

#include "platform/system.h"

namespace pellavan {

// Gamepads through SDL's game controller interface, plugged in or pulled out at any time: their buttons
// and left stick become the platform's own Pad and PadStick events.
class GamePads {
  public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Starts listening for pads once the video is up; pads already plugged in are announced then.
    void Start();
    // True when the event was a pad's; what it means for the game is added to `out`.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

  private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    double stickX_ = 0, stickY_ = 0;
};

// The keys of the main window besides the characters (Tab, Shift+Tab, Enter, the arrows) as the codes of
// platform/input_keys.h; 0 for any other key.
int AccessKeyCode(const SDL_Keysym& key);

}  // namespace pellavan

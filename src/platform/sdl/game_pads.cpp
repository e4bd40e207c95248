/*
 * Turns SDL game controller events into the platform's Pad and PadStick events, keeping one open
 * controller handle per joystick instance id from the device-added event until removal or
 * destruction. Start has to succeed before controller events arrive, and the destructor shuts the
 * subsystem down only in that case. The left stick's position is one shared pair for all pads, so
 * each PadStick event reports the latest values from whichever pad moved. The file also maps the
 * main window's navigation keys to the codes of input_keys.h.
 */
#include "platform/sdl/game_pads.h"

#include <cmath>

#include "platform/input_keys.h"
#include "platform/platform_warnings.h"

namespace pellavan {

namespace {

// A stick position as -1 to 1; a change smaller than this is not worth an event.
constexpr double kAxisRange = 32767.0;
// Example: with 0.30 stored, a raw 11000 gives about 0.336, only 0.036 away, so it is dropped;
// slow drift still reports once it passes 0.05 from the last stored value.
constexpr double kStickChange = 0.05;

// Only A, B, Back and the four d-pad directions map to a button; any other button yields nullopt
// and is consumed by Translate without an event.
std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

GamePads::~GamePads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    // Balances the one successful SDL_InitSubSystem from Start; a failed or absent Start must not
    // quit a subsystem it never started.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::Start() {
    // A repeated call must not initialise again, which would leave the subsystem's count
    // unbalanced by the single quit in the destructor.
    if (started_) return;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) PlatformWarning(std::string("gamepads cannot be used: ") + SDL_GetError());
}

bool GamePads::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // The added event carries a device index, but removal events carry the instance
                // id, so the map is keyed by the id read back from the opened joystick. A pad that
                // fails to open is still consumed, with nothing stored.
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto found = pads_.find(event.cdevice.which); found != pads_.end()) {
                SDL_GameControllerClose(found->second);
                pads_.erase(found);
                // A pad pulled out with its stick pushed leaves the pointer still.
                stickX_ = stickY_ = 0;
                out.push_back(InputEvent{InputEvent::Kind::PadStick});
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto button = ButtonOf(event.cbutton.button)) {
                InputEvent input{InputEvent::Kind::Pad};
                input.key = static_cast<int>(*button);
                out.push_back(input);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const double value = event.caxis.value / kAxisRange;
            double* axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                           : event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                                           : nullptr;
            // The right stick and the triggers give a null axis and are consumed silently.
            if (!axis || std::abs(value - *axis) < kStickChange) return true;
            *axis = value;
            // Both axes go out together, so the axis that did not move is repeated with its stored
            // value.
            out.push_back(InputEvent{InputEvent::Kind::PadStick, stickX_, stickY_});
            return true;
        }
        case SDL_CONTROLLERBUTTONUP:
        // Consumed as pad events but produce nothing.
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

int AccessKeyCode(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_TAB:
            // KMOD_SHIFT covers either Shift key.
            return (key.mod & KMOD_SHIFT) != 0 ? kKeyShiftTab : kKeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return kKeyEnter;
        case SDLK_LEFT:
            return kKeyLeft;
        case SDLK_RIGHT:
            return kKeyRight;
        case SDLK_UP:
            return kKeyUp;
        case SDLK_DOWN:
            return kKeyDown;
        default:
            return 0;
    }
}

}  // namespace pellavan

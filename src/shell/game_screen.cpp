/*
 * Turns the main window's keyboard, mouse, gamepad and touch events into calls on the context's
 * logic layer, and drops each one while no logic layer exists. Coordinates reach the layer as
 * whole 16-bit pixels. Escape, and the pad's B and Back, become the "exitondemand" message rather
 * than a key. Touch is built from the mouse calls: a press gives a move and a click, a drag gives
 * moves, and a release clicks again only after a drag.
 */
#include "shell/game_screen.h"

#include <cmath>

#include "logic/access_controller.h"
#include "logic/game_logic_layer.h"
#include "shell/game_context.h"
#include "shell/start_game.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// Window coordinates become whole pixels: floor, then a 16-bit integer.
int16_t ToPixel(double value) {
    // NaN or infinity gives 0. Other values are clamped to ±1e9 so the cast to long long cannot
    // overflow, then floored and passed to SaturateInt16; for example 12.7 gives 12 and -0.5 gives
    // -1.
    if (!std::isfinite(value)) return 0;
    return SaturateInt16(static_cast<long long>(std::floor(std::fmax(std::fmin(value, 1e9), -1e9))));
}
constexpr int32_t kWindowDC = 1;
}  // namespace

void GameScreen::Load() {
    // The main window is marked as present before StartGame runs.
    context_.MainWindow = true;
    StartGame(context_);
}

void GameScreen::KeyPress(int keyAscii) {
    if (!context_.TheLogicLayer) return;
    if (keyAscii != kEscape) {
        context_.TheLogicLayer->Access().Key(keyAscii);
        return;
    }
    // Escape does not reach the access controller as a key; it asks the logic layer to exit
    // through this message.
    std::string message = "exitondemand";
    bool isValid = false;
    context_.TheLogicLayer->HandleMessage(message, nullptr, false, isValid);
}

void GameScreen::MouseDown(int /*button*/, double x, double y) {
    if (context_.TheLogicLayer) context_.TheLogicLayer->MapMouseClick(ToPixel(x), ToPixel(y));
}

void GameScreen::MouseMove(double x, double y) {
    if (context_.TheLogicLayer) context_.TheLogicLayer->MapMouseCoords(ToPixel(x), ToPixel(y));
}

void GameScreen::Pad(PadButton button) {
    // B and Back go through KeyPress, so they take exactly Escape's path, including its check for
    // a logic layer.
    if (button == PadButton::B || button == PadButton::Back) {
        KeyPress(kEscape);
    } else if (context_.TheLogicLayer) {
        context_.TheLogicLayer->Access().Pad(button);
    }
}

void GameScreen::PadStick(double x, double y) {
    if (context_.TheLogicLayer) context_.TheLogicLayer->Access().Stick(x, y);
}

void GameScreen::TouchDown(double x, double y) {
    touchX_ = x;
    touchY_ = y;
    dragged_ = false;
    // The move comes first so that the logic layer sees the pointer at the touched place before
    // the click.
    MouseMove(x, y);
    MouseDown(1, x, y);
}

void GameScreen::TouchMove(double x, double y) {
    // Distance is measured from the touch-down point, not from the last move, and once it reaches
    // kDragDistance (12) the touch stays a drag; a move of (9, 9) away is about 12.7 and counts.
    if (std::hypot(x - touchX_, y - touchY_) >= kDragDistance) dragged_ = true;
    MouseMove(x, y);
}

void GameScreen::TouchUp(double x, double y) {
    // A tap without a drag already clicked on TouchDown, so lifting it clicks nothing more.
    if (!dragged_) return;
    dragged_ = false;
    MouseMove(x, y);
    MouseDown(1, x, y);
}

void GameScreen::Unload() {
    // Only sets the flag; the exit happens wherever ExitRequested is read.
    context_.ExitRequested = true;
}

}  // namespace pellavan

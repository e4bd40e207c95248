#include "shell/game_screen.h"

#include <cmath>

#include "logic/game_logic_layer.h"
#include "shell/game_context.h"
#include "shell/start_game.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// Window coordinates become whole pixels: floor, then a 16-bit integer.
int16_t ToPixel(double value) {
    if (!std::isfinite(value)) return 0;
    return SaturateInt16(static_cast<long long>(std::floor(std::fmax(std::fmin(value, 1e9), -1e9))));
}
constexpr int32_t kWindowDC = 1;
}  // namespace

void GameScreen::Load() {
    context_.MainWindow = true;
    StartGame(context_);
}

void GameScreen::KeyPress(int keyAscii) {
    if (keyAscii != kEscape || !context_.TheLogicLayer) return;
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

void GameScreen::Unload() {
    context_.ExitRequested = true;
}

}  // namespace pellavan

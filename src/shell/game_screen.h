#pragma once
#include "platform/input_keys.h"

namespace pellavan {

class GameContext;

// Kiddaro_Game_Screen, the main window: its events as the game sees them.
class GameScreen {
  public:
    static constexpr const char* kFormName = "Kiddaro_Game_Screen";
    static constexpr const char* kCaption = "Dravenly 1.0";
    static constexpr int kEscape = 27;

    explicit GameScreen(GameContext& context) : context_(context) {}

    void Load();
    void KeyPress(int keyAscii);
    void MouseDown(int button, double x, double y);
    void MouseMove(double x, double y);
    // A gamepad: A clicks (the highlight, or where the pointer is), B and Back are Escape, the D-pad and
    // the left stick move the pointer or the highlight.
    void Pad(PadButton button);
    void PadStick(double x, double y);
    // A finger: put down it moves the pointer there and clicks; dragged, the pointer follows it, and lifted
    // after a drag it clicks again where it is (a puzzle piece is dropped there).
    void TouchDown(double x, double y);
    void TouchMove(double x, double y);
    void TouchUp(double x, double y);
    static constexpr double kDragDistance = 12;
    // The system closes the window: asks for the orderly exit (ExitRequested).
    void Unload();

  private:
    GameContext& context_;
    double touchX_ = 0, touchY_ = 0;
    bool dragged_ = false;
};

}  // namespace pellavan

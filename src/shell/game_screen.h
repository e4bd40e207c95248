#pragma once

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
    // The system closes the window: asks for the orderly exit (ExitRequested).
    void Unload();

  private:
    GameContext& context_;
};

}  // namespace pellavan

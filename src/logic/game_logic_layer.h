#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "platform/frame.h"

namespace pellavan {

class AccessController;
class LogicContext;
class ScreenKeeper;

// The one game-logic layer: the parent of every screen, owner of the screen keeper, the music and the tick.
class GameLogicLayer : public MessageReceiver, public std::enable_shared_from_this<GameLogicLayer> {
  public:
    static constexpr int64_t kTickMs = 50;
    // A message handed down to a screen may come straight back up (a "toobj_" message that also holds
    // "subgame"); past this depth of nested routing it is dropped instead of going round for ever.
    static constexpr int kMaxRoutingDepth = 32;

    explicit GameLogicLayer(LogicContext& context);
    ~GameLogicLayer();

    void Initialize();
    void TurnOn();
    void TurnOff();
    void Release();

    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    void MapMouseClick(int16_t x, int16_t y);
    void MapMouseCoords(int16_t x, int16_t y);
    // Composes the frame: current screen, tool tray while on, cursors layer.
    void draw();
    static constexpr int kMusicPeriod = 3500;          // frames: 175 s at 20 frames a second
    static constexpr int kMusicPeriodDirect3D = 3050;  // the Direct3D drawing counts its own way

    static void TickProc(LogicContext& context);
    // Where the mouse was last seen, once it has been anywhere.
    std::optional<std::pair<int16_t, int16_t>> MousePosition() const { return mouseAt_; }
    // Play without a mouse: the highlight, the gamepad's pointer and the caption band.
    AccessController& Access() { return *access_; }
    const AccessController& Access() const { return *access_; }

    // Sends a message to a screen or layer below: no sender, not in verify mode.
    static void SendTo(const GameObjectPtr& target, const std::string& message);
    // Hands a message to this layer again, as the router does for the messages it makes itself.
    void Route(const std::string& message);

    std::string ObjectType = "GameLogic";
    GameObjectPtr m_ptrCurrentScreen;
    GameObjectPtr m_ptrPreviousScreen;
    GameObjectPtr m_ptrToolsLayer;
    GameObjectPtr m_ptrCursorsLayer;
    GameObjectPtr m_ptrCursorObject;
    GameObjectPtr m_ptrPersonCursor;
    std::string m_strCursorName;
    std::string m_strPreviousCursorName;
    std::string m_strToolsState = "off";
    std::unique_ptr<ScreenKeeper> m_ptrScreenKeeper;
    std::shared_ptr<SoundState> m_ptrMusic;
    bool m_bExitDialog = false;
    bool m_bCursorJustChanged = false;
    bool m_bResetRequested = false;
    bool m_bFloorDone = false;
    bool m_bHelpMedicalBook = false;
    bool m_bHelpPatientRoom = false;
    bool m_bHelpToolRoom = false;
    bool m_bHelpElevator = false;
    bool m_bHelpToolItem = false;
    uint32_t m_nTickTimerID = 0;
    int16_t m_nFrameCounter = 0;

  private:
    std::optional<std::pair<int16_t, int16_t>> mouseAt_;  // where the mouse was last seen
    std::unique_ptr<AccessController> access_;
    struct Routed;
    struct RouteRow;
    // The router's rows in the order they are tried.
    static const std::vector<RouteRow>& Routes();
    void ChangeCursor(const std::string& name);
    // Puts the held cursor's hot spot at the mouse's last position, once the mouse has been anywhere.
    void CursorToMouse();
    void ToolAnswer(const std::vector<std::string>& words);
    void SendToScreen(const std::vector<std::string>& words);
    void SubToy(bool starting);
    void SubGame(const std::string& name);
    void BackToPreviousScreen();
    void ChangeScreen(const std::string& name);
    void GiveHints(const std::string& name);
    // Writes the saved game unless the player asked to start over; done at every screen change as well as at
    // exit, so a crash or a power cut loses at most what happened on the current screen.
    void SaveProgress();

    LogicContext& context_;
    int routingDepth_ = 0;
    void drawDD();
    void drawD3d();
    // Restarts the music every `period` frames.
    void CountFrame(int period);
};

}  // namespace pellavan

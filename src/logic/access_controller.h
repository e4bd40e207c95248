#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/access_spots.h"
#include "platform/frame.h"
#include "platform/input_keys.h"

namespace pellavan {

class GameLogicLayer;
class GraphicsBackEnd;
class LogicContext;

// Play without a mouse: a highlight on one clickable thing that keys, a gamepad or a scanning timer move,
// and a press that clicks it as the mouse would; the pointer moved by a gamepad; the caption band.
class AccessController {
  public:
    // How far a D-pad press moves the pointer, and how fast a stick pushed all the way does (pixels a
    // second).
    static constexpr int kPadStep = 40;
    static constexpr int kStickSpeed = 400;
    static constexpr int64_t kStickTickMs = 50;
    // The caption band along the bottom of the frame.
    static constexpr int kBandHeight = 116;
    static constexpr int kBandPoints = 18;

    AccessController(LogicContext& context, GameLogicLayer& layer);
    ~AccessController();
    AccessController(const AccessController&) = delete;
    AccessController& operator=(const AccessController&) = delete;

    // Every clickable thing of what the player sees now, in reading order: top to bottom, left to right.
    std::vector<AccessSpot> Spots() const;

    // A key of the main window; true when it was one of the highlight's keys.
    bool Key(int key);
    // A gamepad's button (B and Back are the caller's: they are Escape) and its left stick, -1 to 1.
    void Pad(PadButton button);
    void Stick(double x, double y);

    // The scanning timer runs while the game runs with scanning on.
    void Start();
    void Stop();

    // The highlighted thing now, if it is still there.
    std::optional<AccessSpot> Focused() const;
    std::string FocusName() const;
    // The words the caption band shows now, "" when none.
    std::string Caption() const;
    // Lays the highlight and the caption band over the frame.
    void Draw(GraphicsBackEnd& graphics);

  private:
    struct FocusKey {
        std::string name;
        int ordinal = 0;  // among the spots of the same name, for a board's cells or a sweep's steps
    };
    std::optional<size_t> FocusIndex(const std::vector<AccessSpot>& spots) const;
    void FocusOn(const std::vector<AccessSpot>& spots, size_t index);
    // The next (+1) or previous (-1) thing in reading order, round at the ends.
    void Step(int direction);
    // The nearest thing in the next row below (+1) or above (-1).
    void StepRow(int direction);
    void Press();
    // The scanning timer's step: the next thing, or through a sweep row by row, then along the chosen row.
    void ScanStep();
    // The box the highlight marks: the focused thing, or while scanning a sweep's rows its whole row.
    std::optional<AccessSpot> Highlighted() const;
    void MovePointer(int dx, int dy);
    void StickTick();
    void DrawHighlight(GraphicsBackEnd& graphics, const AccessSpot& spot);
    void DrawCaption(GraphicsBackEnd& graphics, const std::string& words);

    LogicContext& context_;
    GameLogicLayer& layer_;
    std::optional<FocusKey> focus_;
    uint32_t scanTimer_ = 0;
    uint32_t stickTimer_ = 0;
    double stickX_ = 0, stickY_ = 0;
    double stickCarryX_ = 0, stickCarryY_ = 0;
    bool stickHeld_ = false;
    bool rowChosen_ = false;  // scanning a sweep: a row is chosen and its squares come one by one  // with
                              // the highlight, a push counts once until the stick comes back
    std::string bandWords_;
    Frame band_;
};

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <memory>

#include "engine/game_object.h"
#include "shell/dialogs/dialog_form.h"

namespace pellavan {

class GameContext;

// RoleModel: the character beside the dialogs, in a window of its size that shows only the character
// (RGB(200, 200, 200) is see-through), drawn every 100 ms.
class RoleModelWindow : public DialogForm {
  public:
    static constexpr const char* kName = "RoleModel";
    static constexpr int64_t kRedrawMs = 100;

    explicit RoleModelWindow(GameContext& context);
    ~RoleModelWindow() override;

    // Builds the character from "\Info\rolemodel\patientobj.txt", sizes the window to it, turns it on and
    // starts the redraw timer. Without a character the window stays empty and small.
    void Load();
    // Stops the timer, turns the character off and releases it for good.
    void TurnOff();
    // Draws the character onto the window (the timer's work).
    void Draw();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const GameObjectPtr& Character() const { return character_; }

    std::string Ui(const std::string& control, const std::string& arg) override;

  private:
    GameContext& context_;
    GameObjectPtr character_;
    uint32_t timerId_ = 0;
    int width_ = 1, height_ = 1;
};

}  // namespace pellavan

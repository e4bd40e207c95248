#pragma once
#include <cstdint>
#include <memory>

#include "ui/dialogs/dialog_form.h"
#include "ui/ui_context.h"

namespace pellavan {

// RoleModel: the character beside the dialogs, in a window of its size that shows only the character
// (RGB(200, 200, 200) is see-through), drawn every 100 ms.
class RoleModelWindow : public DialogForm {
  public:
    static constexpr const char* kName = "RoleModel";
    static constexpr int64_t kRedrawMs = 100;

    explicit RoleModelWindow(UiContext& context);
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
    const StartCharacter* Character() const { return character_.get(); }

    std::string Ui(const std::string& control, const std::string& arg) override;

  private:
    UiContext& context_;
    std::unique_ptr<StartCharacter> character_;
    uint32_t timerId_ = 0;
    int width_ = 1, height_ = 1;
};

}  // namespace pellavan

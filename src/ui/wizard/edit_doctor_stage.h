#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "ui/wizard/wizard_stage.h"

namespace pellavan {

// Stage 3, "frmEditDoctorCursor": the cut-out face over the doctor's suit, moved a pixel a press.
class EditDoctorStage : public WizardStage {
  public:
    static constexpr int kCompositeX = 137, kCompositeY = 113;

    explicit EditDoctorStage(PhotoWizard& wizard);

    std::vector<std::pair<std::string, std::string>> Fields() override;

    // Opens the stage: the face back at its place, the face and suit read again, the composite drawn.
    void CompositePicture();

    int16_t m_nFaceX = 0, m_nFaceY = 0;
    // The doctor picture as it shows now.
    const Frame& Composite() const { return composite_; }

  protected:
    bool Act(const std::string& action, const std::string& arg, bool clicked) override;
    void DrawOwn(FormContent& content) const override;

  private:
    void MoveFace(int dx, int dy);
    void Draw();

    std::optional<Frame> face_, suit_;
    Frame composite_;
};

}  // namespace pellavan

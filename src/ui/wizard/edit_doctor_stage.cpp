/*
 * Lets the user slide the face over the doctor's suit with four arrow buttons, then saves the
 * composed picture. CompositePicture reads the face and suit, resets the offsets and shows this
 * stage. Each move recomposes the picture, and DrawOwn paints the latest one.
 */
#include "ui/wizard/edit_doctor_stage.h"

#include <algorithm>
#include <limits>

#include "ui/ui_context.h"
#include "ui/wizard/doctor_composite.h"
#include "ui/wizard/photo_wizard.h"
#include "ui/wizard/stage_canvas.h"

namespace pellavan {

EditDoctorStage::EditDoctorStage(PhotoWizard& wizard)
    : WizardStage(
          wizard, "frmEditDoctorCursor", 352, 406,
          {{"up", 128, 64, 89, 49},
           {"left", 48, 152, 81, 49},
           {"right", 208, 152, 89, 49},
           {"down", 128, 248, 89, 49},
           {"back", 32, 320, 137, 65},
           {"next", 192, 320, 129, 65}},
          {WizardHeader(16, 8, 220, 41, "Stage 3 of 4"),
           WizardText(16, 40, 320, 20, "Move the face so that it aligns with the doctor's coat. ", 10)}),
      composite_(ComposeDoctor(nullptr, nullptr, 0, 0)) {}

std::vector<std::pair<std::string, std::string>> EditDoctorStage::Fields() {
    // Reports the offsets as "x,y", for example "3,-2" after three rights and two ups.
    return {{"face", std::to_string(m_nFaceX) + "," + std::to_string(m_nFaceY)}};
}

void EditDoctorStage::CompositePicture() {
    // The offsets reset each time the stage is entered, so a face 32 wide starts at columns 16 to
    // 47.
    m_nFaceX = 0;
    m_nFaceY = 0;
    face_ = wizard_.ReadPicture(wizard_.context.media.files.ToDiskPath(wizard_.GameFile(kFacePicture)),
                                "The face");
    suit_ = wizard_.ReadPicture(wizard_.context.media.files.ToDiskPath(wizard_.GameFile(kSuitPicture)),
                                "The doctor's suit");
    wizard_.ShowOnly(*this);
    Draw();
}

void EditDoctorStage::DrawOwn(FormContent& content) const {
    // The image is just large enough to hold the composite at its offset.
    content.image = Frame(kCompositeX + composite_.width, kCompositeY + composite_.height);
    DrawKeyed(content.image, composite_, kCompositeX, kCompositeY, kNoKey);
}

void EditDoctorStage::Draw() {
    composite_ = ComposeDoctor(face_ ? &*face_ : nullptr, suit_ ? &*suit_ : nullptr, m_nFaceX, m_nFaceY);
}

// The offsets have no limit of their own; they stop at the ends of their 16 bits.
void EditDoctorStage::MoveFace(int dx, int dy) {
    auto moved = [](int16_t value, int by) {
        // For example, 32767 + 1 stays at 32767 and does not wrap to -32768.
        return static_cast<int16_t>(std::clamp<int>(value + by, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
    };
    m_nFaceX = moved(m_nFaceX, dx);
    m_nFaceY = moved(m_nFaceY, dy);
    Draw();
}

bool EditDoctorStage::Act(const std::string& action, const std::string&, bool) {
    if (action == "up") {
        MoveFace(0, -1);
    } else if (action == "down") {
        MoveFace(0, 1);
    } else if (action == "left") {
        MoveFace(-1, 0);
    } else if (action == "right") {
        MoveFace(1, 0);
    } else if (action == "back") {
        PartitionPictureStage& partition = wizard_.PartitionPicture();
        // Going back clears the partition stage's lines before it is shown.
        partition.ResetLines();
        wizard_.ShowOnly(partition);
    } else if (action == "next") {
        // The stage moves on only when the picture was written; otherwise this stage stays open.
        if (wizard_.WritePicture(kDoctorPicture, composite_)) wizard_.ShowOnly(wizard_.Done());
    } else if (action == "close") {
        wizard_.BackToPrompt(false);
    } else {
        return false;
    }
    return true;
}

}  // namespace pellavan

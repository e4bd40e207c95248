/*
 * Builds the age-group dialog: a frame of three age options and an ok button. Ok, the close button
 * and the system's close all call the start flow's AgeOk.
 */
#include "ui/dialogs/age_dialog.h"

#include "ui/dialogs/start_windows.h"

namespace pellavan {

namespace {
constexpr int kHeading = 20;
constexpr int kLargeOptionPoints = 24;
}  // namespace

AgeDialog::AgeDialog(UiContext& context, StartWindows& flow)
    : StyledDialog(context, kName, kWidth, kHeight, kOptionsBackground), flow_(flow) {
    AddLabel(FormLabel{"lblTitle", 24, 40, 360, 40, "Select Child's Age...", "Arial", kHeading, true,
                       kDialogText});
    // All three options fall in one frame, so choosing one clears the other two.
    AddFrame("fraAge", 24, 80, 363, 250, "Age Group");
    AddOption("optEasy", 48, 112, 320, 48, "3 - 4 Years Old", kLargeOptionPoints);
    AddOption("optMedium", 48, 184, 320, 48, "5 - 7 Years Old", kLargeOptionPoints);
    AddOption("optHard", 48, 256, 320, 48, "8+ Years Old", kLargeOptionPoints);
    AddButton("ok", "ok", 72, 344, 265, 97);
    AddTitleButtons();
    // Pushes the built controls to the window; no option is chosen yet.
    Redraw();
}

void AgeDialog::Press(const std::string& action) {
    if (action == "ok" || action == "close") flow_.AgeOk();
}

void AgeDialog::SystemClose() {
    flow_.AgeOk();
}

}  // namespace pellavan

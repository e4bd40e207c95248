/*
 * Builds the options window: three frames of options (difficulty, photo and reset), an OK button
 * and an access button. Each press goes to the start flow. OK, the title close and the system
 * close all apply the choices the same way.
 */
#include "ui/dialogs/options_dialog.h"

#include "ui/dialogs/start_windows.h"

namespace pellavan {

namespace {
constexpr int kHeading = 20;
constexpr int kOptionPoints = 10;
}  // namespace

OptionsDialog::OptionsDialog(UiContext& context, StartWindows& flow)
    : StyledDialog(context, kName, kWidth, kHeight, kOptionsBackground), flow_(flow) {
    AddLabel(FormLabel{"lblTitle", 16, 16, 300, 40, "Game Options...", "Arial", kHeading, true, kDialogText});
    // Each option joins the frame added most recently before it, so the order of these calls sets
    // the groups.
    AddFrame("fraDifficulty", 24, 64, 363, 72, "Difficulty Level");
    AddOption("optEasy", 40, 96, 100, 24, "Easy", kOptionPoints);
    AddOption("optMedium", 150, 96, 100, 24, "Normal", kOptionPoints);
    AddOption("optHard", 270, 96, 100, 24, "Hard", kOptionPoints);
    AddFrame("fraPhoto", 24, 144, 363, 88, "Your Child's Photo in the Game");
    AddOption("optOff", 40, 184, 100, 24, "Off", kOptionPoints);
    AddOption("optOn", 150, 184, 100, 24, "On", kOptionPoints);
    AddFrame("fraReset", 24, 240, 363, 96, "Yes, I Want To Reset The Game And Start All Over Again");
    AddOption("optYes", 40, 280, 100, 24, "Yes", kOptionPoints);
    AddOption("optNo", 150, 280, 100, 24, "No", kOptionPoints);
    AddButton("ok", "ok", 72, 344, 265, 97);
    AddButton("access", "access", 287, 34, 100, 28);
    AddTitleButtons();
    AddAddressLabels(448, false);
    // The reset frame starts at No. SetOptionChoices fills the other two frames from the settings
    // but leaves this one as it is.
    Choose("optNo");
}

void OptionsDialog::Press(const std::string& action) {
    // The title close counts as OK, so closing still stores the choices.
    if (action == "ok" || action == "close") flow_.OptionsOk();
    if (action == "access") flow_.OpenAccess();
}

void OptionsDialog::SystemClose() {
    flow_.OptionsOk();
}

}  // namespace pellavan

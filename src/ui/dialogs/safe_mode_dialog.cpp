/*
 * Builds the safe-mode offer: a wrapped question, a Game Mode frame with two large options and an
 * OK button, but no address labels. OK, the title close and the system close all reach SafeModeOk.
 */
#include "ui/dialogs/safe_mode_dialog.h"

#include "ui/dialogs/start_windows.h"

namespace pellavan {

namespace {
constexpr int kLargeOptionPoints = 24;
}  // namespace

SafeModeDialog::SafeModeDialog(UiContext& context, StartWindows& flow)
    : StyledDialog(context, kName, kWidth, kHeight, kOptionsBackground), flow_(flow) {
    FormLabel question{"lblQuestion",
                       48,
                       56,
                       356,
                       76,
                       "If the game freezed the last time you played, please select \"Safe Mode\" "
                       "and click \"Ok\"",
                       "Arial",
                       14,
                       true,
                       kDialogText};
    question.wrap = true;
    AddLabel(question);
    AddFrame("fraGameMode", 48, 136, 356, 200, "Game Mode");
    AddOption("optSafe", 72, 176, 320, 48, "Safe Mode", kLargeOptionPoints);
    AddOption("optNormal", 72, 248, 320, 48, "Normal Mode", kLargeOptionPoints);
    AddButton("ok", "ok", 96, 352, 265, 97);
    AddTitleButtons();
    // Safe Mode is chosen from the start, so closing without touching the options still writes the
    // safe-mode choice.
    Choose("optSafe");
}

void SafeModeDialog::Press(const std::string& action) {
    if (action == "ok" || action == "close") flow_.SafeModeOk();
}

void SafeModeDialog::SystemClose() {
    flow_.SafeModeOk();
}

}  // namespace pellavan

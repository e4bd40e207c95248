/*
 * Builds the start prompt with picture buttons for play, the photo wizard and the options, plus
 * the title buttons and the address labels. Each press goes to the start flow.
 */
#include "ui/dialogs/prompt_dialog.h"

#include "ui/dialogs/start_windows.h"

namespace pellavan {

PromptDialog::PromptDialog(UiContext& context, StartWindows& flow)
    : StyledDialog(context, kName, kWidth, kHeight, kPromptBackground), flow_(flow) {
    AddLabel(FormLabel{"lblTitle", 16, 48, kWidth - 32, 40, "Please Select an Option...", "Arial", 20, true,
                       kDialogText, true});
    AddButton("play", "play", 72, 104, 265, 97);
    AddButton("photo", "photo", 72, 320, 265, 97);
    AddButton("options", "options", 72, 416, 265, 97);
    AddTitleButtons();
    AddAddressLabels(520, true);
    Redraw();
}

void PromptDialog::Press(const std::string& action) {
    if (action == "play") flow_.Play();
    if (action == "photo") flow_.OpenPhotoWizard();
    if (action == "options") flow_.OpenOptions();
    // The title close ends without saving, while SystemClose below passes true so the settings are
    // saved first.
    if (action == "close") flow_.ClosePrompt(false);
}

void PromptDialog::SystemClose() {
    flow_.ClosePrompt(true);
}

}  // namespace pellavan

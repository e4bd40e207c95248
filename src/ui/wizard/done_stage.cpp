/*
 * Builds the last wizard stage with a header, a heading, a wrapped reminder and a done button.
 * Done or the title close turns the photo feature on and leaves the wizard.
 */
#include "ui/wizard/done_stage.h"

#include "ui/ui_context.h"
#include "ui/wizard/photo_wizard.h"

namespace pellavan {

namespace {

// The reminder below "You are done!", broken into centred lines.
FormLabel Reminder() {
    FormLabel reminder =
        WizardText(24, 100, 315, 90,
                   "Remember, you can always turn off the photo-personalization feature in the "
                   "\"Game Options\" menu. ",
                   14, true);
    reminder.wrap = true;
    return reminder;
}

}  // namespace

DoneStage::DoneStage(PhotoWizard& wizard)
    : WizardStage(wizard, "frmDone", 363, 287, {{"done", 120, 200, 153, 65}},
                  {WizardHeader(16, 8, 220, 41, "Stage 4 of 4"),
                   WizardText(16, 56, 331, 36, "You are done!", 20, true), Reminder()}) {}

bool DoneStage::Act(const std::string& action, const std::string&, bool) {
    // Any other action returns false and is not handled here.
    if (action != "done" && action != "close") return false;
    // The setting changes before the prompt comes back, so it returns with the photo turned on.
    wizard_.context.personalizeOn = true;
    wizard_.BackToPrompt(false);
    return true;
}

}  // namespace pellavan

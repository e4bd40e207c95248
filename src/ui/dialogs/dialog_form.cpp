/*
 * Show and Hide switch a dialog's window on or off, setting enabled and visible together.
 */
#include "ui/dialogs/dialog_form.h"

namespace pellavan {

void DialogForm::Show() {
    window_.SetEnabled(true);
    window_.SetVisible(true);
}

void DialogForm::Hide() {
    window_.SetEnabled(false);
    window_.SetVisible(false);
}

}  // namespace pellavan

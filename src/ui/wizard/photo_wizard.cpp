/*
 * Owns the four stages and the services they share. ShowOnly keeps one stage visible at a time,
 * and BackToPrompt hides them all and calls the prompt hook. Beep and Tell go to the media system,
 * and pictures are read and written with a message to the user on failure.
 */
#include "ui/wizard/photo_wizard.h"

#include "media/graphics/bitmap_writer.h"
#include "ui/ui_context.h"

namespace pellavan {

PhotoWizard::PhotoWizard(UiContext& gameContext, WizardHooks wizardHooks)
    : context(gameContext),
      hooks(std::move(wizardHooks)),
      select_(*this),
      partition_(*this),
      edit_(*this),
      done_(*this) {}

void PhotoWizard::Open() {
    ShowOnly(select_);
}

std::vector<Form*> PhotoWizard::Forms() {
    return {&select_, &partition_, &edit_, &done_};
}

void PhotoWizard::ShowOnly(Form& stage) {
    // Every stage but `stage` is hidden, so exactly one shows afterwards.
    for (Form* form : Forms()) form->SetVisible(form == &stage);
}

void PhotoWizard::BackToPrompt(bool enable) {
    for (Form* form : Forms()) form->SetVisible(false);
    // With no prompt hook, going back only hides the stages.
    if (hooks.showPrompt) hooks.showPrompt(enable);
}

void PhotoWizard::Minimise(Form& stage) {
    if (hooks.minimise) hooks.minimise(stage);
}

void PhotoWizard::Beep() {
    context.media.system.Beep();
}

void PhotoWizard::Tell(const std::string& text) {
    context.media.system.ShowMessageBox("Pellavan", text, MessageBoxButtons::Ok);
}

std::string PhotoWizard::GameFile(const std::string& path) const {
    return context.media.GamePath + path;
}

std::optional<Frame> PhotoWizard::ReadPicture(const std::string& diskPath, const std::string& what) {
    // This text is reported when no photo loader is set; the loader can replace it with its own.
    std::string problem = "cannot be read: no picture decoder in this run";
    std::optional<Frame> picture;
    if (context.media.LoadPhoto) picture = context.media.LoadPhoto(diskPath, problem);
    if (!picture) Tell(what + " " + diskPath + " " + problem + ".");
    return picture;
}

bool PhotoWizard::WritePicture(const std::string& path, const Frame& picture) {
    const std::string problem = WriteBitmapFile(context.media, GameFile(path), picture);
    // An empty problem text means the bitmap was written.
    if (problem.empty()) return true;
    Tell("The picture " + context.media.files.ToDiskPath(GameFile(path)) + " cannot be written: " + problem +
         ".");
    return false;
}

}  // namespace pellavan

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_browser.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/form_painter.h"
#include "shell/progress_window.h"
#include "support/test_game.h"
#include "ui/dialogs/start_windows.h"
#include "ui/wizard/wizard_windows.h"

namespace pellavan {
namespace {

using testing::TempFolder;
using testing::TestGame;

struct WindowShown {
    std::string name;
    FormContent content;
};

// Every window shown before the game, each as it first shows: the start windows, the wizard's stages,
// the game's own open-file window over a folder with a picture and a sub-folder, and the loading window at
// its widest text.
std::vector<WindowShown> WindowsBeforeTheGame(TestGame& game, StartWindows& windows,
                                              const TempFolder& pictures) {
    std::vector<WindowShown> shown;
    for (const auto& form : game.context.system.Forms())
        if (!form->Content().labels.empty()) shown.push_back({form->Name(), form->Content()});
    PhotoWizard& wizard = windows.PhotoWizard().Wizard();
    for (WizardStage* stage :
         {static_cast<WizardStage*>(&wizard.SelectPicture()),
          static_cast<WizardStage*>(&wizard.PartitionPicture()),
          static_cast<WizardStage*>(&wizard.EditDoctor()), static_cast<WizardStage*>(&wizard.Done())})
        shown.push_back({stage->Name(), stage->Content()});
    pictures.Write("Holiday photos/readme.txt", "");
    pictures.Write("photo of the family.jpg", "");
    const FileBrowser browser(SelectPictureStage::DialogTitle(), SelectPictureStage::DialogFilters(),
                              pictures.Path());
    shown.push_back({FileBrowser::kFormName, browser.Content()});
    ProgressWindow progress(game.context);
    progress.UpdateProgressbar("100");
    shown.push_back({"frmProgressBar", game.context.system.Form("frmProgressBar").Content()});
    return shown;
}

// Every text a window draws, as the label it is drawn in: its labels, frame captions and option texts.
std::vector<FormLabel> TextsOf(const FormContent& content, FontCache& fonts) {
    std::vector<FormLabel> texts = content.labels;
    for (const FormFrame& frame : content.frames) texts.push_back(FrameCaption(frame, fonts));
    for (const FormOption& option : content.options) texts.push_back(OptionText(option, fonts));
    return texts;
}

// With the fonts the windows really use, no text is cut: each fits its label (a wrapped one with all its
// lines) and each label lies inside its window.
TEST(WindowText, EveryTextOfEveryWindowBeforeTheGameFitsItsLabel) {
    TestGame game;
    StartWindows startWindows(game.context, [] {});
    TempFolder pictures;
    FontCache fonts;
    ASSERT_NE(fonts.Get("Arial", 10, false), nullptr) << "no font to measure with";
    const std::vector<WindowShown> windows = WindowsBeforeTheGame(game, startWindows, pictures);
    ASSERT_GE(windows.size(), 10u);
    for (const WindowShown& window : windows) {
        const FormContent& content = window.content;
        for (const FormLabel& label : TextsOf(content, fonts)) {
            SCOPED_TRACE(window.name + " " + std::to_string(content.width) + "x" +
                         std::to_string(content.height) + ", " + label.name + " \"" + label.text + "\"");
            const SDL_Point size = LabelTextSize(label, fonts);
            EXPECT_GT(size.x, 0);
            EXPECT_LE(size.x, label.width);
            EXPECT_LE(size.y, label.height);
            EXPECT_TRUE(label.x >= 0 && label.y >= 0 && label.x + label.width <= content.width &&
                        label.y + label.height <= content.height)
                << "label at " << label.x << "," << label.y << " " << label.width << "x" << label.height;
        }
    }
}

}  // namespace
}  // namespace pellavan

/*
 * Draws the loading window as one form content, rebuilt in full on every change: borders, a bar
 * whose width follows the current percentage, and labels for the title, the percentage and the
 * footer. The percentages come from TimeToLoad.txt, one line per expected tick, read on first use.
 * Each RegisterTick moves to the next line and stops at the last one. Turning the window off
 * enables the main window again.
 */
#include "shell/progress_window.h"

#include "shell/game_context.h"
#include "text/game_files.h"
#include "text/string_functions.h"
#include "ui/dialogs/dialog_style.h"

namespace pellavan {

namespace {
// Colours are given as red, green and blue components.
const Colour kLightGreen{128, 255, 128};
const Colour kNavy{0, 0, 128};
const Colour kBlue{0, 0, 255};
}  // namespace

ProgressWindow::ProgressWindow(GameContext& context)
    : context_(context), form_(context.system.Form("frmProgressBar")) {}

void ProgressWindow::Load() {
    // Load runs once, guarded by loaded_ in the public calls; it resets the step and reads the
    // percentage file.
    loaded_ = true;
    stepIndex_ = 0;
    // A missing "TimeToLoad.txt" has been reported by the open; the window then keeps its "0% Loaded".
    if (auto stream =
            OpenGameTextFile(context_, context_.GamePath + "\\Info\\TimeToLoad.txt", FileMode::Read, false)) {
        // Each line is one step's percentage text; a failed open leaves the list empty.
        percentTexts_ = ReadAllLines(*stream);
        stream->Close();
    }
    Show();
}

void ProgressWindow::Show() {
    FormContent content;
    content.width = kWidth;
    content.height = kHeight;
    content.background = kLightGreen;
    content.lines = LoadBorders(kWidth, kHeight);
    content.shapes.push_back(FormShape{"shpProgressBar", kBarLeft, kBarTop, barWidth_, kBarHeight, kBlue,
                                       kNavy, 12, barWidth_ > 0});
    content.labels.push_back(
        FormLabel{"lblTitle", 0, 8, kWidth, 60, "Loading Game...", "Arial", 36, false, kNavy, true});
    content.labels.push_back(
        FormLabel{"lblPercentLoaded", 0, 118, kWidth, 60, percentText_, "Arial", 36, false, kNavy, true});
    content.labels.push_back(
        FormLabel{"lblMaker", 12, 176, 300, 15, "Pellavan games", "Arial", 8, false, kNavy, false});
    content.labels.push_back(
        FormLabel{"lblAddress", 12, 190, 300, 15, "www.pellavan.example", "Arial", 8, false, kNavy, false});
    form_.SetContent(content);
}

void ProgressWindow::TurnOnProgressBar() {
    // Loading on first use means the window can be turned on or ticked first, in either order.
    if (!loaded_) Load();
    form_.SetEnabled(true);
    form_.SetVisible(true);
}

void ProgressWindow::RegisterTick() {
    if (!loaded_) Load();
    ++ticks_;
    // The count is capped at 32767 so it can be compared with the int16_t step.
    const auto count = static_cast<int16_t>(std::min<size_t>(percentTexts_.size(), 32767));
    stepIndex_ = SaturateInt16(static_cast<long long>(stepIndex_) + 1);
    if (stepIndex_ > count) stepIndex_ = count;
    // With no texts at all there is nothing to show, and the window keeps what it shows.
    if (stepIndex_ >= 1) UpdateProgressbar(percentTexts_[static_cast<size_t>(stepIndex_ - 1)]);
}

void ProgressWindow::UpdateProgressbar(const std::string& text) {
    const double percent = LeadingNumber(text);
    // The width is the text's leading number taken as a percentage of 500 pixels, passed through
    // NearestEven and floored at 0. "50" gives 250, and since the value is not capped, "120" gives
    // 600.
    barWidth_ = static_cast<int>(std::max<long long>(0, NearestEven(kBarFullWidth * percent / 100.0)));
    // The label appends "% loaded", so each file line holds only the number.
    percentText_ = text + "% loaded";
    Show();
}

void ProgressWindow::TurnOffProgressBar() {
    form_.SetEnabled(false);
    form_.SetVisible(false);
    // Enables the main window whether or not it was disabled.
    context_.system.SetMainWindowEnabled(true);
}

}  // namespace pellavan

/*
 * Builds the access options dialog: three On/Off pairs, each in its own frame, then a frame of
 * scan speeds and an ok button, each placed one frame step below the last. ShowSettings copies the
 * context's access settings into the options. Keep copies the chosen options back, saves them,
 * hides the window and runs the done callback. Ok, close and the system's close all end in Keep.
 */
#include "ui/dialogs/access_window.h"

#include <string>

#include "ui/ui_context.h"

namespace pellavan {

namespace {
constexpr int kHeading = 18;
constexpr int kOptionPoints = 10;
// Frames start at y 56 and step 66 apart, so the three pairs sit at 56, 122 and 188 and the speed
// frame at 254.
constexpr int kFrameLeft = 24, kFrameWidth = 312, kFrameHeight = 58, kFrameStep = 66, kFirstFrame = 56;

// The option of a scanning speed.
std::string SpeedOption(int seconds) {
    // SpeedOption(3) gives "optScan3s"; ShowSettings and Keep both find a speed option by this
    // name.
    return "optScan" + std::to_string(seconds) + "s";
}
}  // namespace

AccessWindow::AccessWindow(UiContext& context, std::function<void()> done)
    : StyledDialog(context, kName, kWidth, kHeight, kOptionsBackground), done_(std::move(done)) {
    AddLabel(FormLabel{"lblTitle", 16, 16, 220, 32, "Access", "Arial", kHeading, true, kDialogText});
    const struct {
        const char* frame;
        const char* caption;
        const char* on;
        const char* off;
    } pairs[] = {{"fraCaptions", "Words of What Is Said, at the Bottom", "optCaptionsOn", "optCaptionsOff"},
                 {"fraKeys", "Play With the Keyboard (Tab, Arrows, Space)", "optKeysOn", "optKeysOff"},
                 {"fraScan", "One-Switch Scanning (Space Clicks)", "optScanOn", "optScanOff"}};
    // Each pair gets a frame of its own, and options are grouped by the frame added before them,
    // so choosing On clears only its own Off.
    int y = kFirstFrame;
    for (const auto& pair : pairs) {
        AddFrame(pair.frame, kFrameLeft, y, kFrameWidth, kFrameHeight, pair.caption);
        AddOption(pair.on, 40, y + 26, 100, 24, "On", kOptionPoints);
        AddOption(pair.off, 150, y + 26, 100, 24, "Off", kOptionPoints);
        y += kFrameStep;
    }
    AddFrame("fraScanSpeed", kFrameLeft, y, kFrameWidth, kFrameHeight, "Seconds Between Two Steps");
    // Speed options sit 58 pixels apart from x 40: one second starts at 40, two seconds at 98.
    for (int seconds = AccessSettings::kFastestScan; seconds <= AccessSettings::kSlowestScan; ++seconds)
        AddOption(SpeedOption(seconds), 40 + (seconds - 1) * 58, y + 26, 52, 24, std::to_string(seconds),
                  kOptionPoints);
    // Centres the 265-wide button: (360 - 265) / 2 is 47.
    AddButton("ok", "ok", (kWidth - 265) / 2, y + kFrameStep + 4, 265, 97);
    AddTitleButtons();
    // Chooses the starting options before the window is first shown.
    ShowSettings();
}

void AccessWindow::Open() {
    ShowSettings();
    Show();
}

void AccessWindow::ShowSettings() {
    const AccessSettings& access = context_.access;
    Choose(access.captions ? "optCaptionsOn" : "optCaptionsOff");
    Choose(access.keys ? "optKeysOn" : "optKeysOff");
    Choose(access.scan ? "optScanOn" : "optScanOff");
    // A scanSeconds outside the fastest-to-slowest range names no option, so Choose leaves that
    // frame as it is.
    Choose(SpeedOption(access.scanSeconds));
}

void AccessWindow::Keep() {
    AccessSettings& access = context_.access;
    access.captions = Chosen("optCaptionsOn");
    access.keys = Chosen("optKeysOn");
    access.scan = Chosen("optScanOn");
    // When no speed option is chosen, scanSeconds keeps its old value.
    for (int seconds = AccessSettings::kFastestScan; seconds <= AccessSettings::kSlowestScan; ++seconds)
        if (Chosen(SpeedOption(seconds))) access.scanSeconds = seconds;
    context_.SaveAccessSettings();
    Hide();
    if (done_) done_();
}

void AccessWindow::Press(const std::string& action) {
    if (action == "ok" || action == "close") Keep();
}

void AccessWindow::SystemClose() {
    Keep();
}

}  // namespace pellavan

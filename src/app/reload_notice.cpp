/*
 * Shows a pale yellow notice near the top of the desktop and hides it after kShownMs by a timer.
 * The form is fetched once and reused. timer_ tracks the one pending timer so that Show, Hide and
 * the destructor can kill it.
 */
#include "app/reload_notice.h"

#include "platform/system.h"
#include "platform/timer_service.h"

namespace pellavan {

namespace {
const Colour kPaleYellow{255, 250, 205};
const Colour kDarkRed{128, 0, 0};
}  // namespace

ReloadNotice::~ReloadNotice() {
    if (timer_ != 0) timers_.Kill(timer_);
}

void ReloadNotice::Show(const std::string& text) {
    if (!form_) form_ = &system_.Form("frmReloadNotice");
    FormContent content;
    content.width = kWidth;
    content.height = kHeight;
    content.background = kPaleYellow;
    content.bevelBorder = true;
    FormLabel label{"lblNotice", 10, 8, kWidth - 20, kHeight - 16, text, "Arial", 10, false, kDarkRed};
    label.wrap = true;
    content.labels.push_back(label);
    form_->SetContent(content);
    int width = 0, height = 0;
    system_.DesktopSize(width, height);
    // Centred across the desktop's width: on a 1920-wide desktop the 640-wide notice starts at x
    // 640, 24 pixels below the top.
    form_->SetPosition((width - kWidth) / 2, 24);
    form_->SetVisible(true);
    // A newer notice starts its few seconds again.
    if (timer_ != 0) timers_.Kill(timer_);
    timer_ = timers_.Start(kShownMs, [this](uint32_t) { Hide(); });
}

void ReloadNotice::Hide() {
    if (timer_ != 0) timers_.Kill(timer_);
    // Zeroed so that neither the destructor nor the next Show kills a timer that has already
    // fired.
    timer_ = 0;
    if (form_) form_->SetVisible(false);
}

}  // namespace pellavan

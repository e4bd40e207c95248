/*
 * Shows the start character in a shaped window of its size. Load starts a timer that redraws it
 * and TurnOff kills that timer. Each Draw copies the back-end's frame into the window image pixel
 * by pixel.
 */
#include "ui/dialogs/role_model_window.h"

#include <algorithm>

#include "media/graphics/backend_setup.h"
#include "ui/ui_context.h"

namespace pellavan {

RoleModelWindow::RoleModelWindow(UiContext& context)
    : DialogForm(context.media.system.Form(kName)), context_(context) {}

RoleModelWindow::~RoleModelWindow() {
    // Killing the timer here keeps its callback, which captures this, from running after the
    // window is gone.
    TurnOff();
}

void RoleModelWindow::Load() {
    // The character draws through a plain copying back-end of its own until the game sets up the real one,
    // so its see-through pixels reach the window as they are.
    MediaContext& media = context_.media;
    if (!media.Graphics) media.Graphics = SetUpPlainBackEnd(media);
    character_ = context_.LoadCharacter();
    if (character_) {
        // The size is kept between 1 and the screen size, so a character 0 wide gives a window 1
        // pixel wide.
        width_ = std::clamp<int>(character_->Width(), 1, kScreenWidth);
        height_ = std::clamp<int>(character_->Height(), 1, kScreenHeight);
    }
    // One draw before the timer starts gives the window content without waiting for the first
    // tick.
    Draw();
    timerId_ = media.timers.Start(kRedrawMs, [this](uint32_t) { Draw(); });
}

void RoleModelWindow::Draw() {
    FormContent content;
    content.width = width_;
    content.height = height_;
    content.background = kSeeThroughColour;
    content.shaped = true;
    content.image = Frame(width_, height_, 0xC8C8C8);
    GraphicsBackEnd* graphics = context_.media.Graphics.get();
    // Without a character or a back-end, or when BeginFrame fails, the window shows only the fill.
    if (character_ && graphics && graphics->BeginFrame()) {
        character_->Draw();
        Frame screen;
        graphics->CopyFrame(screen);
        // Both bounds are checked, so a back-end frame smaller than the window leaves the rest of
        // the fill in place.
        for (int y = 0; y < height_ && y < screen.height; ++y) {
            for (int x = 0; x < width_ && x < screen.width; ++x) {
                content.image.pixels[static_cast<size_t>(y) * width_ + x] = screen.At(x, y);
            }
        }
    }
    Window().SetContent(content);
}

void RoleModelWindow::TurnOff() {
    if (timerId_) context_.media.timers.Kill(timerId_);
    // Zeroing the id and releasing the character make a second call do nothing.
    timerId_ = 0;
    if (character_) character_->TurnOff();
    character_.reset();
}

std::string RoleModelWindow::Ui(const std::string& control, const std::string&) {
    return "window " + Name() + " has no control '" + control + "'";
}

}  // namespace pellavan

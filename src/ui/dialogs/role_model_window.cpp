#include "shell/dialogs/role_model_window.h"

#include <algorithm>

#include "engine/object_creation.h"
#include "shell/game_context.h"

namespace pellavan {

RoleModelWindow::RoleModelWindow(GameContext& context)
    : DialogForm(context.system.Form(kName)), context_(context) {}

RoleModelWindow::~RoleModelWindow() {
    TurnOff();
}

void RoleModelWindow::Load() {
    context_.AnimationTimers.emplace();
    // The character draws through a plain copying back-end of its own until the game sets up the real one,
    // so its see-through pixels reach the window as they are.
    if (!context_.Graphics && context_.MakeBackEnd) {
        auto graphics = context_.MakeBackEnd(BackEndKind::Gdi, context_);
        if (graphics && graphics->SetUpGraphics()) context_.Graphics = std::move(graphics);
    }
    character_ =
        CreateGameObject(context_, context_.GamePath + "\\Info\\rolemodel\\patientobj.txt", ParentRef{});
    if (character_) {
        width_ = std::clamp<int>(character_->width(), 1, kScreenWidth);
        height_ = std::clamp<int>(character_->height(), 1, kScreenHeight);
        character_->TurnOn();
    }
    context_.GameRunningFlag = true;
    Draw();
    timerId_ = context_.timers.Start(kRedrawMs, [this](uint32_t) { Draw(); });
}

void RoleModelWindow::Draw() {
    FormContent content;
    content.width = width_;
    content.height = height_;
    content.background = kSeeThroughColour;
    content.shaped = true;
    content.image = Frame(width_, height_, 0xC8C8C8);
    GraphicsBackEnd* graphics = context_.Graphics.get();
    if (character_ && graphics && graphics->BeginFrame()) {
        character_->Refresh(0, 0);
        Frame screen;
        graphics->CopyFrame(screen);
        for (int y = 0; y < height_ && y < screen.height; ++y) {
            for (int x = 0; x < width_ && x < screen.width; ++x) {
                content.image.pixels[static_cast<size_t>(y) * width_ + x] = screen.At(x, y);
            }
        }
    }
    Window().SetContent(content);
}

void RoleModelWindow::TurnOff() {
    if (timerId_) context_.timers.Kill(timerId_);
    timerId_ = 0;
    if (character_) {
        character_->TurnOff();
        character_->Release(true);
    }
    character_.reset();
}

std::string RoleModelWindow::Ui(const std::string& control, const std::string&) {
    return "window " + Name() + " has no control '" + control + "'";
}

}  // namespace pellavan

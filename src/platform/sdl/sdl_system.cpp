#include "platform/sdl/sdl_system.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bring_forward.h"
#include "platform/headless_system.h"
#include "platform/platform_warnings.h"
#include "platform/sdl/desktop_message_box.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/form_painter.h"
#include "platform/sdl/letter_box.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/x11_link.h"
#include "platform/stop_signals.h"

namespace pellavan {

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int64_t kDialogLookMs = 50;

// The code of each character of a UTF-8 text that a single-byte (Latin-1) game can take.
std::vector<int> SingleByteCharacters(const char* text) {
    std::vector<int> codes;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int code = *p;
        int extra = 0;
        if (code >= 0xF0) {
            code &= 0x07, extra = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F, extra = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F, extra = 1;
        } else if (code >= 0x80) {
            ++p;  // a stray continuation byte
            continue;
        }
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = (code << 6) | (*p & 0x3F);
        if (extra == 0 && code < 256) codes.push_back(code);
    }
    return codes;
}

// A small borderless window drawn from its FormContent.
class SdlForm final : public FormWindow {
  public:
    SdlForm(const std::string& name, std::shared_ptr<SdlShared> shared)
        : FormWindow(name), shared_(std::move(shared)) {}
    ~SdlForm() override {
        if (shared_->DisplayLost()) {
            pictures_.Forget();
            return;
        }
        pictures_.Clear();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    SdlForm(const SdlForm&) = delete;
    SdlForm& operator=(const SdlForm&) = delete;

    void SetContent(const FormContent& content) override {
        FormWindow::SetContent(content);
        if (!window_) {
            if (Visible()) SetVisible(true);
            return;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != Width() || h != Height()) {
            SDL_SetWindowSize(window_, Width(), Height());
            if (!positioned_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        Repaint();
    }

    void SetVisible(bool visible) override {
        FormWindow::SetVisible(visible);
        if (visible) {
            if (!EnsureWindow()) return;
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            Repaint();
        } else if (window_) {
            if (SDL_GetMouseState(nullptr, nullptr) != 0) shared_->ExpectLostRelease();
            SDL_HideWindow(window_);
            SDL_PumpEvents();  // flushes the request, so a modal box that follows does not show it still
        }
    }

    void SetPosition(int x, int y) override {
        positioned_ = true;
        x_ = x;
        y_ = y;
        if (window_) SDL_SetWindowPosition(window_, x, y);
    }

    void Minimise() override {
        if (window_) SDL_MinimizeWindow(window_);
    }

    Uint32 WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    SDL_Window* Window() const { return window_; }

    void Repaint() {
        if (!renderer_ || !Visible() || shared_->DisplayLost()) return;
        if (shapedWindow_) Reshape();
        PaintForm(renderer_, Content(), shared_->Fonts(), pictures_);
        SDL_RenderPresent(renderer_);
    }

  private:
    int Width() const { return std::max(1, Content().width); }
    int Height() const { return std::max(1, Content().height); }

    // Only the pixels of the image that are not the see-through colour belong to a shaped window.
    void Reshape() {
        const Frame& image = Content().image;
        if (image.width != Width() || image.height != Height()) return;
        const uint32_t key = (kSeeThroughColour.r << 16) | (kSeeThroughColour.g << 8) | kSeeThroughColour.b;
        ShapeX11Window(window_, image, key);
    }

    bool EnsureWindow() {
        if (window_) return true;
        if (!shared_->EnsureVideo()) return false;
        const int x = positioned_ ? x_ : SDL_WINDOWPOS_CENTERED;
        const int y = positioned_ ? y_ : SDL_WINDOWPOS_CENTERED;
        // Each dialog has a task-bar entry, so a minimised one can be brought back; the start window's
        // character only stands beside the dialog that has it.
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
        if (Content().shaped) flags |= SDL_WINDOW_SKIP_TASKBAR;
        window_ = SDL_CreateWindow(Name().c_str(), x, y, Width(), Height(), flags);
        // Where the display cannot shape windows the character shows on its grey square instead.
        shapedWindow_ = window_ && Content().shaped;
        if (!window_) {
            PlatformWarning("cannot open window " + Name() + ": " + SDL_GetError());
            return false;
        }
        // Small and seldom drawn: the software renderer, which never loads OpenGL.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            PlatformWarning("cannot draw window " + Name() + ": " + SDL_GetError());
        }
        return true;
    }

    std::shared_ptr<SdlShared> shared_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FormPictures pictures_;
    bool shapedWindow_ = false;
    bool positioned_ = false;
    int x_ = 0, y_ = 0;
};

// The SDL window of the form named `name`; null when there is none.
SDL_Window* FormSdlWindow(const System& system, const std::string& name) {
    for (const auto& form : system.Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (sdlForm && sdlForm->Name() == name) return sdlForm->Window();
    }
    return nullptr;
}

// Shows a window that is hidden or minimised and puts it above the others; with `takeKeyboard` it also gets
// the keyboard, which without a window manager nobody else would give it.
void Raise(SDL_Window* window, bool takeKeyboard) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    if (takeKeyboard) SDL_SetWindowInputFocus(window);
}

}  // namespace

SdlShared::SdlShared() = default;

SdlShared::~SdlShared() {
    fonts_.reset();
    if (VideoReady()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlShared::MendLostRelease(SDL_Window* shown) {
    if (!releaseMayBeLost_ || !VideoReady()) return;
    const Uint32 heldBySdl =
        SDL_GetMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK);
    SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus();
    if (!window) window = shown;
    const std::optional<Uint32> held = heldBySdl ? X11HeldButtons(window) : std::nullopt;
    if (!held) {
        releaseMayBeLost_ = false;
        return;
    }
    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button) {
        if ((heldBySdl & SDL_BUTTON(button)) && !(*held & SDL_BUTTON(button)))
            SendX11ButtonRelease(window, button);
    }
}

bool SdlShared::EnsureVideo() {
    if (videoState_ == VideoState::NotStarted) {
        // The game's windows are closed by the game itself, never by SDL behind its back; and a click
        // that activates the window is still a click, as players expect.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // A finger is read as a finger (a tap, a drag), not as a mouse SDL makes up for it.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // A window drawn in software (no GPU renderer, or a message's form) goes to the display directly,
        // not through an OpenGL texture that a software rasterizer would copy again every frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoState_ = VideoState::Ready;
        } else {
            videoState_ = VideoState::Failed;
            PlatformWarning(std::string("no display: ") + SDL_GetError());
        }
    }
    return videoState_ == VideoState::Ready;
}

FontCache& SdlShared::Fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontCache>();
    return *fonts_;
}

SdlSystem::SdlSystem(const WindowOptions& options)
    : options_(options),
      fullScreen_(!options.windowed),
      shared_(std::make_shared<SdlShared>()),
      openFileDialog_(*this, [this](FormWindow& window, const std::string& owner) {
          auto* form = dynamic_cast<SdlForm*>(&window);
          SDL_Window* above = form ? form->Window() : nullptr;
          SDL_Window* below = FormSdlWindow(*this, owner);
          if (above && below && !shared_->DisplayLost()) SDL_SetWindowModalFor(above, below);
      }) {}

SdlSystem::~SdlSystem() {
    CloseMainWindow();
    ReapChildren();
}

MessageBoxAnswer SdlSystem::ShowMessageBox(const std::string& title, const std::string& text,
                                           MessageBoxButtons buttons) {
    std::vector<SDL_MessageBoxButtonData> list;
    auto add = [&list](MessageBoxAnswer answer, const char* caption) {
        list.push_back(SDL_MessageBoxButtonData{0, static_cast<int>(answer), caption});
    };
    switch (buttons) {
        case MessageBoxButtons::Ok:
            add(MessageBoxAnswer::Ok, "OK");
            break;
        case MessageBoxButtons::OkCancel:
            add(MessageBoxAnswer::Ok, "OK");
            add(MessageBoxAnswer::Cancel, "Cancel");
            break;
        case MessageBoxButtons::YesNo:
            add(MessageBoxAnswer::Yes, "Yes");
            add(MessageBoxAnswer::No, "No");
            break;
        case MessageBoxButtons::YesNoCancel:
            add(MessageBoxAnswer::Yes, "Yes");
            add(MessageBoxAnswer::No, "No");
            add(MessageBoxAnswer::Cancel, "Cancel");
            break;
    }
    // Return takes the first button; Escape the last one, which is Cancel or No (or the lone OK).
    list.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    list.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

    // Once the game is to end, no further box holds it up: each takes its Escape answer at once.
    if (EndSignalled()) return static_cast<MessageBoxAnswer>(list.back().buttonid);
    std::vector<std::string> labels;
    for (const auto& button : list) labels.emplace_back(button.text);
    std::optional<DesktopBoxResult> shownByDesktop;
    shared_->EnsureVideo();  // a box before any window still goes to the desktop's dialog program
    if (OnDesktop()) {
        shownByDesktop = ShowDesktopMessageBox(title, text, labels, X11WindowId(TopWindow()),
                                               [this] { return !EndWanted(); });
    }
    if (shownByDesktop) {
        GiveKeyboardBack();
        const size_t index = shownByDesktop->button.value_or(list.size() - 1);
        return static_cast<MessageBoxAnswer>(list[index].buttonid);
    }

    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,    window_,     title.c_str(), text.c_str(),
                                  static_cast<int>(list.size()), list.data(), nullptr};
    int chosen = -1;
    int shown =
        shared_->DisplayLost() ? SDL_SetError("the display is gone") : SDL_ShowMessageBox(&data, &chosen);
    if (shown != 0 && data.window && !shared_->DisplayLost()) {
        // Some desktops can show a box only without a parent window (through zenity); try that.
        SDL_MessageBoxData loose = data;
        loose.window = nullptr;
        shown = SDL_ShowMessageBox(&loose, &chosen);
    }
    if (shown != 0) {
        // Nobody can see it: say it in the log and take the default answer, as a headless run does.
        PlatformWarning("messagebox: " + OneLine(title) + " | " + OneLine(text) +
                        " (the box could not be shown: " + SDL_GetError() + ")");
        return static_cast<MessageBoxAnswer>(list.front().buttonid);
    }
    GiveKeyboardBack();
    // Closed without choosing: the same as pressing Escape.
    if (chosen < 0) chosen = list.back().buttonid;
    return static_cast<MessageBoxAnswer>(chosen);
}

void SdlSystem::GiveKeyboardBack() {
    // Without a window manager the keyboard of a closed box goes nowhere; the window below it takes it.
    SDL_Window* top = TopWindow();
    if (top && !shared_->DisplayLost()) SDL_SetWindowInputFocus(top);
}

void SdlSystem::Beep() {
    // Without the game's own sound, the terminal bell: audible where there is one.
    if (PlayBeepSound()) return;
    std::fputs("\a", stderr);
    std::fflush(stderr);
}

void SdlSystem::ChooseFile(const std::string& title, const std::vector<FileFilter>& filters,
                           const std::string& owner, std::function<void(const FileChoice&)> done) {
    if (!shared_->EnsureVideo()) {
        done({std::nullopt, "no file chooser could be shown"});
        return;
    }
    // One dialog at a time: a second asking is answered with a cancel.
    if (!openFileDialog_.Start(title, filters, owner, X11WindowId(FormSdlWindow(*this, owner)), done))
        done({});
}

void SdlSystem::OpenAddress(const std::string& address) {
    ReapChildren();
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Without a shell, so nothing in the address is ever interpreted; a failure just opens nothing.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) children_.push_back(pid);
}

void SdlSystem::ReapChildren() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SdlSystem::SetMainWindowIcon(const std::string& diskPath) {
    if (!window_) return;
    SDL_Surface* icon = SDL_LoadBMP(diskPath.c_str());
    if (!icon) return;
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 200, 200, 200));
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlSystem::OpenMainWindow(const std::string& caption) {
    if (window_) return true;
    if (!shared_->EnsureVideo()) return false;
    pads_.Start();
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    int width = kFrameWidth, height = kFrameHeight;
    fullScreen_ = !options_.windowed;
    if (fullScreen_) {
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Already the size of the desktop, so the window covers it even where no window manager
        // carries out the full-screen request (the frame would otherwise be cut to 800 x 600).
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
    }
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        PlatformWarning(std::string("cannot open the main window: ") + SDL_GetError());
        return false;
    }
    view_ = CreateWindowView(window_);
    if (!view_) {
        PlatformWarning(std::string("cannot draw the main window: ") + SDL_GetError());
        CloseMainWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth / 4, kFrameHeight / 4);
    // A child's random keys stay with the game: on the full screen the desktop's shortcuts do not fire.
    SDL_SetWindowKeyboardGrab(window_, fullScreen_ ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    WatchDisplay();
    mainEnabled_ = true;
    framePresented_ = false;
    drawable_ = true;
    minimised_ = false;
    hasKeyboard_ = focused_ = true;
    ShowLastFrame();
    // Without a window manager nobody else gives a new window the keyboard, and Escape would never come.
    Raise(window_, true);
    return true;
}

SDL_Rect SdlSystem::FrameBox(bool drawing) const {
    int width = 0, height = 0;
    if (drawing) {
        view_->OutputSize(width, height);
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
    return LetterBox(width, height, kFrameWidth, kFrameHeight, options_.wholeScaling);
}

bool SdlSystem::ToFrame(int& x, int& y) const {
    return window_ && view_ && OutputToFrame(FrameBox(false), kFrameWidth, kFrameHeight, x, y);
}

void SdlSystem::BringForward() {
    if (shared_->DisplayLost()) return;
    // The small windows lie over the main one, the latest made on top; the top one takes the keyboard.
    std::vector<SDL_Window*> shown;
    if (window_) shown.push_back(window_);
    for (const auto& form : Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (sdlForm && sdlForm->Visible() && sdlForm->Window()) shown.push_back(sdlForm->Window());
    }
    for (SDL_Window* window : shown) Raise(window, window == shown.back());
}

void SdlSystem::ToggleFullScreen() {
    if (!window_ || shared_->DisplayLost()) return;
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        CoverX11ScreenWithoutWindowManager(window_);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, kFrameWidth, kFrameHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_SetWindowKeyboardGrab(window_, fullScreen_ ? SDL_TRUE : SDL_FALSE);
    ShowLastFrame();
}

std::string SdlSystem::SaveScreenshot() {
    std::string error;
    const std::string folder = picturesFolder_.empty() ? PicturesFolder() : picturesFolder_;
    const std::string path = pellavan::SaveScreenshot(LastFrame(), folder, error);
    PlatformWarning(path.empty() ? "no screenshot: " + error : "screenshot saved as " + path);
    return path;
}

void SdlSystem::CloseMainWindow() {
    if (!window_) return;
    if (shared_->DisplayLost()) {
        if (view_) view_->Abandon();
        view_.reset();
        window_ = nullptr;
        return;
    }
    SDL_StopTextInput();
    view_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlSystem::PresentFrame(const FrameSource& source) {
    KeepFrameSource(source);
    viewChanges_.Presented(source);
    framePresented_ = true;
    ShowLastFrame(false);
}

void SdlSystem::ReleaseFrameSource(const FrameSource& source) {
    System::ReleaseFrameSource(source);
    viewChanges_.Lose();
}

void SdlSystem::ShowLastFrame(bool everything) {
    // A minimised or hidden window is not drawn: nobody sees it, and it would keep a core busy.
    if (!view_ || shared_->DisplayLost() || !drawable_) return;
    if (everything) view_->Forget();
    if (framePresented_) {
        view_->Show(LastFramePixels(), FrameBox(true), viewChanges_);
    } else {
        view_->ShowNothing();
    }
    viewChanges_.CaughtUp();
}

void SdlSystem::ShowSystemCursor(bool show) {
    cursorShown_ = show;
    if (shared_->VideoReady()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

std::vector<InputEvent> SdlSystem::WaitForInput(int64_t timeoutMs) {
    ReapChildren();
    if (TakeBringForwardRequest()) BringForward();
    std::vector<InputEvent> events;
    // A stop signal, the loss of the display or a close while a message box was up closes the game as
    // closing its window does.
    if (EndSignalled()) {
        events.push_back(InputEvent{InputEvent::Kind::Close});
        return events;
    }
    if (!shared_->EnsureVideo()) {
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(std::min<int64_t>(timeoutMs, INT_MAX)));
        return events;
    }
    // An open dialog's chooser is looked at often, so its answer is taken soon after it closes.
    if (openFileDialog_.IsOpen()) timeoutMs = std::min<int64_t>(timeoutMs, kDialogLookMs);
    SDL_Event event;
    bool got = timeoutMs > 0
                   ? SDL_WaitEventTimeout(&event, static_cast<int>(std::min<int64_t>(timeoutMs, INT_MAX)))
                   : SDL_PollEvent(&event);
    while (got) {
        Translate(event, events);
        got = SDL_PollEvent(&event);
    }
    RepaintExposedForms();
    shared_->MendLostRelease(TopWindow());
    openFileDialog_.Step(events);
    // Only where the focus ends up counts, not how it passed through the windows on its way.
    ReportFocus(events);
    return events;
}

bool SdlSystem::OnDesktop() const {
    const char* driver = shared_->VideoReady() ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

bool SdlSystem::EndSignalled() const {
    return closeRequested_ || StopSignalled() || shared_->DisplayLost();
}

bool SdlSystem::EndWanted() {
    if (!EndSignalled() && shared_->VideoReady()) {
        // While a box is up the windows below it take no input, but their close still counts.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const Uint32 mainId = MainWindowId();
            if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.windowID == mainId &&
                                           event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                closeRequested_ = true;
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (event.window.windowID == mainId) {
                    ShowLastFrame();
                } else {
                    NoteExposedForm(event.window.windowID);
                }
            }
        }
        RepaintExposedForms();
    }
    return EndSignalled();
}

SDL_Window* SdlSystem::TopWindow() const {
    for (const auto& form : Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (sdlForm && sdlForm->Visible() && sdlForm->Window()) return sdlForm->Window();
    }
    return window_;
}

void SdlSystem::WatchDisplay() {
    WatchDisplayLoss(
        window_, [](void* shared) { static_cast<SdlShared*>(shared)->LoseDisplay(); }, shared_.get());
}

void SdlSystem::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    const Uint32 mainId = MainWindowId();
    auto emit = [&out](InputEvent input) {
        // One close is enough, and only the latest of a run of moves matters.
        if (input.kind == InputEvent::Kind::Close) {
            for (const InputEvent& e : out) {
                if (e.kind == InputEvent::Kind::Close) return;
            }
        }
        if (input.kind == InputEvent::Kind::MouseMove && !out.empty() &&
            out.back().kind == InputEvent::Kind::MouseMove) {
            out.back() = input;
            return;
        }
        out.push_back(input);
    };
    const bool mainInput = mainId != 0 && mainEnabled_;
    {
        std::vector<InputEvent> pad;
        if (pads_.Translate(event, pad)) {
            if (mainInput) out.insert(out.end(), pad.begin(), pad.end());
            return;
        }
    }

    switch (event.type) {
        case SDL_QUIT:
            emit({InputEvent::Kind::Close});
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != mainId) {
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) NoteExposedForm(event.window.windowID);
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    EmitFormInput(InputEvent::Kind::Close, event.window.windowID, 0, 0, 0, out);
                FormWindowEvent(event.window);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (mainEnabled_) emit({InputEvent::Kind::Close});
            } else {
                MainWindowEvent(event.window);
            }
            break;
        case SDL_KEYDOWN:
            if (mainId == 0 || event.key.windowID != mainId) break;
            if (WindowKey(event.key.keysym, event.key.repeat != 0)) break;
            if (mainInput && event.key.keysym.sym == SDLK_ESCAPE) {
                InputEvent input{InputEvent::Kind::KeyPress};
                input.key = 27;
                emit(input);
            } else if (const int code = AccessKeyCode(event.key.keysym); mainInput && code != 0) {
                InputEvent input{InputEvent::Kind::KeyPress};
                input.key = code;
                emit(input);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (mainInput && event.tfinger.windowID == mainId) {
                const auto kind = event.type == SDL_FINGERDOWN     ? InputEvent::Kind::TouchDown
                                  : event.type == SDL_FINGERMOTION ? InputEvent::Kind::TouchMove
                                                                   : InputEvent::Kind::TouchUp;
                TouchInput(event.tfinger, kind, out);
            }
            break;
        case SDL_TEXTINPUT:
            if (mainInput && event.text.windowID == mainId) {
                for (int code : SingleByteCharacters(event.text.text)) {
                    InputEvent input{InputEvent::Kind::KeyPress};
                    input.key = code;
                    emit(input);
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID != mainId) {
                EmitFormInput(InputEvent::Kind::MouseDown, event.button.windowID, event.button.x,
                              event.button.y, event.button.button, out);
                break;
            }
            // A click on the black bars around a letter-boxed frame is on nothing of the game.
            if (int x = event.button.x, y = event.button.y; mainInput && ToFrame(x, y)) {
                InputEvent input{InputEvent::Kind::MouseDown};
                input.x = x;
                input.y = y;
                input.button = event.button.button;
                emit(input);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID != mainId)
                EmitFormInput(InputEvent::Kind::MouseUp, event.button.windowID, event.button.x,
                              event.button.y, event.button.button, out);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.windowID != mainId) EmitFormWheel(event.wheel, out);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID != mainId) {
                EmitFormInput(InputEvent::Kind::MouseMove, event.motion.windowID, event.motion.x,
                              event.motion.y, 0, out);
                break;
            }
            if (int x = event.motion.x, y = event.motion.y; mainInput) {
                ToFrame(x, y);
                InputEvent input{InputEvent::Kind::MouseMove};
                input.x = std::clamp(x, 0, kFrameWidth - 1);
                input.y = std::clamp(y, 0, kFrameHeight - 1);
                emit(input);
            }
            break;
        default:
            break;
    }
}

void SdlSystem::MainWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ShowLastFrame();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ShowLastFrame();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            drawable_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:  // also while SDL remakes the window for its renderer
            drawable_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            drawable_ = true;
            ShowLastFrame();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            hasKeyboard_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            hasKeyboard_ = true;
            break;
        default:
            break;
    }
}

void SdlSystem::FormWindowEvent(const SDL_WindowEvent& event) {
    // The dialogs are the game too: the keyboard going to one of them is no focus loss.
    if (!window_ || !IsFormWindow(event.windowID)) return;
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) hasKeyboard_ = true;
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) hasKeyboard_ = false;
    // Without a window manager a hidden window's keyboard goes nowhere: it goes back to the game.
    if (event.event == SDL_WINDOWEVENT_HIDDEN && !TopWindowIsForm()) SDL_SetWindowInputFocus(window_);
}

void SdlSystem::ReportFocus(std::vector<InputEvent>& out) {
    if (!window_) return;
    const bool focused = hasKeyboard_ && !minimised_;
    if (focused == focused_) return;
    focused_ = focused;
    out.push_back(InputEvent{focused ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost});
}

bool SdlSystem::IsFormWindow(Uint32 windowId) const {
    for (const auto& form : Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (sdlForm && sdlForm->WindowId() == windowId) return true;
    }
    return false;
}

bool SdlSystem::TopWindowIsForm() const {
    return TopWindow() != window_;
}

bool SdlSystem::TouchInput(const SDL_TouchFingerEvent& finger, InputEvent::Kind kind,
                           std::vector<InputEvent>& out) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    int x = static_cast<int>(finger.x * static_cast<float>(width));
    int y = static_cast<int>(finger.y * static_cast<float>(height));
    // A finger put down on the black bars is on nothing of the game; one dragged there stays at the edge.
    if (!ToFrame(x, y) && kind == InputEvent::Kind::TouchDown) return false;
    InputEvent input{kind};
    input.x = std::clamp(x, 0, kFrameWidth - 1);
    input.y = std::clamp(y, 0, kFrameHeight - 1);
    out.push_back(input);
    return true;
}

bool SdlSystem::WindowKey(const SDL_Keysym& key, bool repeat) {
    const bool toggle = key.sym == SDLK_F11 ||
                        ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
    if (!toggle && key.sym != SDLK_F12) return false;
    if (repeat) return true;  // a held key acts once
    if (toggle) {
        ToggleFullScreen();
    } else {
        SaveScreenshot();
    }
    return true;
}

void SdlSystem::EmitFormInput(InputEvent::Kind kind, Uint32 windowId, int x, int y, int button,
                              std::vector<InputEvent>& out) const {
    for (const auto& form : Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (!sdlForm || sdlForm->WindowId() != windowId || !sdlForm->Visible() || !sdlForm->Enabled())
            continue;
        // Under its open-file dialog a window takes nothing; what comes meanwhile is dropped, not kept.
        if (openFileDialog_.Owns(sdlForm->Name())) return;
        InputEvent input{kind};
        input.x = x;
        input.y = y;
        input.button = button;
        input.form = sdlForm->Name();
        // Only the latest of a run of moves over one window matters.
        if (kind == InputEvent::Kind::MouseMove && !out.empty() && out.back().kind == kind &&
            out.back().form == input.form) {
            out.back() = input;
        } else {
            out.push_back(input);
        }
        return;
    }
}

void SdlSystem::EmitFormWheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out) const {
    // SDL counts a turn away from the user as up; a flipped wheel reports both axes the other way round.
    const int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    int right = wheel.x * flip, down = -wheel.y * flip;
    if (right == 0 && (SDL_GetModState() & KMOD_SHIFT)) std::swap(right, down);
    if (right == 0 && down == 0) return;
    const size_t before = out.size();
    EmitFormInput(InputEvent::Kind::Wheel, wheel.windowID, wheel.mouseX, wheel.mouseY, 0, out);
    if (out.size() > before) {
        out.back().wheelRight = right;
        out.back().wheelDown = down;
    }
}

void SdlSystem::DesktopSize(int& width, int& height) const {
    SDL_DisplayMode desktop;
    if (shared_->EnsureVideo() && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    } else {
        System::DesktopSize(width, height);
    }
}

void SdlSystem::NoteExposedForm(Uint32 windowId) {
    if (std::find(exposedForms_.begin(), exposedForms_.end(), windowId) == exposedForms_.end())
        exposedForms_.push_back(windowId);
}

void SdlSystem::RepaintExposedForms() {
    // A shaped window is exposed in many pieces each time its shape changes: it is painted once for all.
    if (exposedForms_.empty()) return;
    for (const auto& form : Forms()) {
        auto* sdlForm = dynamic_cast<SdlForm*>(form.get());
        if (sdlForm &&
            std::find(exposedForms_.begin(), exposedForms_.end(), sdlForm->WindowId()) != exposedForms_.end())
            sdlForm->Repaint();
    }
    exposedForms_.clear();
}

std::unique_ptr<FormWindow> SdlSystem::CreateForm(const std::string& name) {
    return std::make_unique<SdlForm>(name, shared_);
}

std::unique_ptr<System> CreateSdlSystem(const WindowOptions& options) {
    return std::make_unique<SdlSystem>(options);
}

bool SdlDisplayAvailable() {
    // A video driver the environment names is honoured, even one that shows nothing (a session recorded
    // without a screen); otherwise only a desktop counts, not SDL's own stand-ins for one.
    const char* named = std::getenv("SDL_VIDEODRIVER");
    const bool driverNamed = named && *named;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!driverNamed && (!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real =
        driverNamed || (driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

}  // namespace pellavan

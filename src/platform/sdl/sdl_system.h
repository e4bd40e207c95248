#pragma once
#include <SDL.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/game_pads.h"
#include "platform/sdl/open_file_dialog.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_view.h"
#include "platform/system.h"

namespace pellavan {

class FontCache;

// What the system and its forms share. Forms are destroyed after the system's own members (the base
// class owns them), so the video subsystem and the fonts live as long as the last holder of this.
class SdlShared {
  public:
    SdlShared();
    ~SdlShared();
    SdlShared(const SdlShared&) = delete;
    SdlShared& operator=(const SdlShared&) = delete;

    // Starts SDL's video (and event) subsystem on first use; false, after one warning, when it cannot.
    bool EnsureVideo();
    bool VideoReady() const { return videoState_ == VideoState::Ready && !displayLost_; }
    // The display server went away: nothing of it may be touched any more, not even to close it.
    void LoseDisplay() { displayLost_ = true; }
    bool DisplayLost() const { return displayLost_; }
    FontCache& Fonts();
    // A window hid while a mouse button was held: the button's release may reach no window of ours.
    void ExpectLostRelease() { releaseMayBeLost_ = true; }
    // Once the pointer holds no button though SDL thinks it does, SDL is sent the release it missed, or it
    // would drop the next press as a repeat. The release goes to the window under the pointer, else to
    // the one with the keyboard, else to `shown`.
    void MendLostRelease(SDL_Window* shown);

  private:
    enum class VideoState { NotStarted, Ready, Failed };
    VideoState videoState_ = VideoState::NotStarted;
    bool displayLost_ = false;
    bool releaseMayBeLost_ = false;
    std::unique_ptr<FontCache> fonts_;
};

// The real system: SDL windows, message boxes and input.
class SdlSystem final : public System {
  public:
    explicit SdlSystem(const WindowOptions& options);
    ~SdlSystem() override;
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    MessageBoxAnswer ShowMessageBox(const std::string& title, const std::string& text,
                                    MessageBoxButtons buttons) override;
    void Beep() override;
    void OpenAddress(const std::string& address) override;
    void ChooseFile(const std::string& title, const std::vector<FileFilter>& filters,
                    const std::string& owner, std::function<void(const FileChoice&)> done) override;

    bool OpenMainWindow(const std::string& caption) override;
    void SetMainWindowIcon(const std::string& diskPath) override;
    void CloseMainWindow() override;
    bool MainWindowOpen() const override { return window_ != nullptr; }
    void SetMainWindowEnabled(bool enabled) override { mainEnabled_ = enabled; }
    bool MainWindowEnabled() const override { return mainEnabled_; }
    using System::PresentFrame;
    // Shows the frame unless it is the one the window shows already.
    void PresentFrame(const FrameSource& source) override;
    void ReleaseFrameSource(const FrameSource& source) override;
    void ShowSystemCursor(bool show) override;
    bool SystemCursorShown() const override { return cursorShown_; }

    std::vector<InputEvent> WaitForInput(int64_t timeoutMs) override;
    void DesktopSize(int& width, int& height) const override;

    // SDL's id of the main window; 0 while it is closed.
    Uint32 MainWindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    // Alt+Enter and F11: between the full screen and a window of the frame's size.
    void ToggleFullScreen();
    bool FullScreen() const { return fullScreen_; }
    // F12: the last frame as a PNG in the user's pictures folder (another folder for tests); says where in
    // the log and returns the file's path, "" when it could not be written.
    std::string SaveScreenshot();
    void SetPicturesFolder(const std::string& folder) { picturesFolder_ = folder; }
    // Brings forward whatever the game shows now, the dialogs above the main window, restoring what is
    // minimised; the top one gets the keyboard, also where no window manager gives it.
    void BringForward();

  protected:
    std::unique_ptr<FormWindow> CreateForm(const std::string& name) override;

  private:
    // Draws the last frame, or black before there is one; `everything` when the window lost what it showed.
    void ShowLastFrame(bool everything = true);
    // Where the frame lies in the window's drawing area (`drawing`) or in its mouse coordinates.
    SDL_Rect FrameBox(bool drawing) const;
    // A mouse position in the main window as frame coordinates; false on the bars around the frame.
    bool ToFrame(int& x, int& y) const;
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void NoteExposedForm(Uint32 windowId);
    void RepaintExposedForms();
    // Input of a small window goes to it by its name, while it is shown and enabled.
    void EmitFormInput(InputEvent::Kind kind, Uint32 windowId, int x, int y, int button,
                       std::vector<InputEvent>& out) const;
    // A turn of the wheel over a small window, as notches right and down.
    void EmitFormWheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out) const;
    void ReapChildren();
    void WatchDisplay();
    // True once the game is to end: a stop signal, a lost display, or a close that came while a box was up.
    bool EndSignalled() const;
    // True when windows go to a real desktop, whose dialog program can show message boxes.
    bool OnDesktop() const;
    // The same while a message box is up, after looking at the events of the windows below it.
    bool EndWanted();
    // The window a message box goes above: a visible form (they lie over the main window), else the main one.
    SDL_Window* TopWindow() const;

    // After a message box: the window it lay over takes the keyboard again.
    void GiveKeyboardBack();
    void MainWindowEvent(const SDL_WindowEvent& event);
    void FormWindowEvent(const SDL_WindowEvent& event);
    // Once per batch of events: a FocusLost when the game's windows lost the keyboard or the main window
    // was minimised, a FocusGained when that has ended.
    void ReportFocus(std::vector<InputEvent>& out);
    bool IsFormWindow(Uint32 windowId) const;
    bool TopWindowIsForm() const;
    // The keys the window itself takes; true when the key was one of them.
    bool WindowKey(const SDL_Keysym& key, bool repeat);
    // A finger on the main window, at its point of the frame; false when it is off the frame.
    bool TouchInput(const SDL_TouchFingerEvent& finger, InputEvent::Kind kind, std::vector<InputEvent>& out);

    const WindowOptions options_;
    bool fullScreen_;
    bool drawable_ = true;  // neither minimised nor hidden
    bool minimised_ = false;
    bool hasKeyboard_ = true;  // one of the game's windows has the keyboard
    bool focused_ = true;      // as last reported
    std::string picturesFolder_;
    std::shared_ptr<SdlShared> shared_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowView> view_;
    FrameChanges viewChanges_;  // since the frame last given to the view
    bool framePresented_ = false;
    bool mainEnabled_ = true;
    bool cursorShown_ = true;
    bool closeRequested_ = false;
    std::vector<pid_t> children_;
    // Form windows exposed during one round of events, painted once at its end.
    std::vector<Uint32> exposedForms_;
    OpenFileDialog openFileDialog_;
    GamePads pads_;
};

}  // namespace pellavan

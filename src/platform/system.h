#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/form_content.h"
#include "platform/frame.h"
#include "platform/frame_changes.h"
#include "platform/frame_source.h"

namespace pellavan {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxAnswer { Ok, Cancel, Yes, No };

// A small top-level window (progress window, dialogs). The system keeps the list of forms for `dump`.
class FormWindow {
  public:
    virtual ~FormWindow() = default;
    const std::string& Name() const { return name_; }
    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    const FormContent& Content() const { return content_; }

    virtual void SetContent(const FormContent& content) { content_ = content; }
    virtual void SetVisible(bool visible) { visible_ = visible; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    virtual void SetPosition(int /*x*/, int /*y*/) {}
    virtual void Minimise() {}

  protected:
    explicit FormWindow(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
    bool visible_ = false;
    bool enabled_ = true;
    FormContent content_;
};

// One input event of the main window or of a small window, in window pixels.
struct InputEvent {
    // FocusLost: the main window lost the keyboard, or was minimised or hidden; FocusGained: it is back.
    // MouseUp and Wheel come from the small windows only. Pad: a gamepad's button (`key` a PadButton);
    // PadStick: its left stick moved to (x, y), each -1 to 1; Touch*: a finger on the main window.
    enum class Kind {
        None,
        KeyPress,
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        Close,
        FocusLost,
        FocusGained,
        Pad,
        PadStick,
        TouchDown,
        TouchMove,
        TouchUp
    };
    InputEvent() = default;
    InputEvent(Kind kind_, double x_ = 0, double y_ = 0, int key_ = 0, int button_ = 0,
               std::string form_ = {})
        : kind(kind_), x(x_), y(y_), key(key_), button(button_), form(std::move(form_)) {}
    Kind kind = Kind::None;
    double x = 0, y = 0;
    int key = 0;       // character code; 27 for Escape; the other keys as platform/input_keys.h names them
    int button = 0;    // 1 left, 2 middle, 3 right, ...
    std::string form;  // the small window it came from; empty for the main window
    // Wheel: the notches turned, towards the right and downwards (a vertical wheel with shift held turns
    // sideways, as on the desktop).
    int wheelRight = 0, wheelDown = 0;
};

// The operating-system services the game asks for: message boxes, beep, windows, the system cursor.
// A real run shows them with SDL; a headless run prints them and answers with the default button.
class System {
  public:
    virtual ~System() = default;

    virtual MessageBoxAnswer ShowMessageBox(const std::string& title, const std::string& text,
                                            MessageBoxButtons buttons) = 0;
    virtual void Beep() = 0;
    virtual void OpenAddress(const std::string& address) = 0;
    // The open-file dialog over the window named `owner`, never holding up the game: `done` gets the answer
    // later, between two batches of input, and until then `owner` takes no input. A headless run answers
    // with a cancel at once.
    virtual void ChooseFile(const std::string& /*title*/, const std::vector<FileFilter>& /*filters*/,
                            const std::string& /*owner*/, std::function<void(const FileChoice&)> done) {
        done({});
    }
    // How Beep is heard in the game's own sound, once the run has one.
    void SetBeepSound(std::function<void()> play) { beepSound_ = std::move(play); }

    // The main window: opened once, shows each finished 800 x 600 frame.
    virtual bool OpenMainWindow(const std::string& caption) = 0;
    // The main window's icon from a bitmap on disk, RGB(200, 200, 200) see-through; a missing or unreadable
    // file leaves the desktop's default icon.
    virtual void SetMainWindowIcon(const std::string& /*diskPath*/) {}
    virtual void CloseMainWindow() = 0;
    virtual bool MainWindowOpen() const = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    virtual bool MainWindowEnabled() const = 0;
    // Puts a finished frame on the main window. The source keeps the frame until it changes it; before
    // changing it outside a frame or going away it calls ReleaseFrameSource.
    virtual void PresentFrame(const FrameSource& source) = 0;
    // The same for a frame in memory.
    void PresentFrame(const Frame& frame);
    // The source is about to change the frame it presented last, or to go away: a copy is made first.
    virtual void ReleaseFrameSource(const FrameSource& source);
    virtual void ShowSystemCursor(bool show) = 0;
    virtual bool SystemCursorShown() const = 0;

    // Waits at most timeoutMs for input; real runs only (headless input comes from the script).
    virtual std::vector<InputEvent> WaitForInput(int64_t timeoutMs) = 0;

    // The size of the screen new windows open on.
    virtual void DesktopSize(int& width, int& height) const {
        width = 1024;
        height = 768;
    }

    FormWindow& Form(const std::string& name);
    const std::vector<std::unique_ptr<FormWindow>>& Forms() const { return forms_; }

    // The last frame given to the main window (blank before the first one), copied out of its source
    // only now that it is asked for.
    const Frame& LastFrame() const;
    // The last frame where it lies: in place at its source when that layout allows, else the copy.
    FramePixels LastFramePixels() const;

  protected:
    virtual std::unique_ptr<FormWindow> CreateForm(const std::string& name) = 0;
    // Plays the beep in the game's own sound; false when the run has none.
    bool PlayBeepSound() const {
        if (beepSound_) beepSound_();
        return static_cast<bool>(beepSound_);
    }
    // Takes `source` as the last frame presented.
    void KeepFrameSource(const FrameSource& source);

  private:
    mutable Frame lastFrame_{800, 600};
    mutable FrameChanges copyChanges_;  // since lastFrame_ was copied
    mutable const FrameSource* source_ = nullptr;
    HeldFrame heldFrame_;
    std::function<void()> beepSound_;

  private:
    std::vector<std::unique_ptr<FormWindow>> forms_;
};

}  // namespace pellavan

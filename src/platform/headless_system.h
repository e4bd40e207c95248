#pragma once
#include <iosfwd>

#include "platform/system.h"

namespace pellavan {

// The system of headless runs: nothing is shown; message boxes and beeps are printed, one line each,
// and every message box is answered with its default button (Yes for a Yes/No box).
class HeadlessSystem : public System {
  public:
    explicit HeadlessSystem(std::ostream& out) : out_(out) {}

    MessageBoxAnswer ShowMessageBox(const std::string& title, const std::string& text,
                                    MessageBoxButtons buttons) override;
    void Beep() override;
    void OpenAddress(const std::string& address) override;

    bool OpenMainWindow(const std::string& caption) override;
    void CloseMainWindow() override { mainOpen_ = false; }
    bool MainWindowOpen() const override { return mainOpen_; }
    void SetMainWindowEnabled(bool enabled) override { mainEnabled_ = enabled; }
    bool MainWindowEnabled() const override { return mainEnabled_; }
    using System::PresentFrame;
    void PresentFrame(const FrameSource& source) override { KeepFrameSource(source); }
    void ShowSystemCursor(bool show) override { cursorShown_ = show; }
    bool SystemCursorShown() const override { return cursorShown_; }
    std::vector<InputEvent> WaitForInput(int64_t) override { return {}; }

  protected:
    std::unique_ptr<FormWindow> CreateForm(const std::string& name) override;

  private:
    std::ostream& out_;
    bool mainOpen_ = false;
    bool mainEnabled_ = true;
    bool cursorShown_ = true;
};

// Line breaks inside a message are written as \n so each box stays one line.
std::string OneLine(const std::string& text);

}  // namespace pellavan

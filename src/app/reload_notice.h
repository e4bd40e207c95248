#pragma once
#include <cstdint>
#include <string>

namespace pellavan {

class FormWindow;
class System;
class TimerService;

// A small window at the top of the screen that says, for a few seconds, why a screen was not reloaded.
class ReloadNotice {
  public:
    static constexpr int64_t kShownMs = 8000;
    static constexpr int kWidth = 640, kHeight = 84;

    ReloadNotice(System& system, TimerService& timers) : system_(system), timers_(timers) {}
    ~ReloadNotice();
    ReloadNotice(const ReloadNotice&) = delete;
    ReloadNotice& operator=(const ReloadNotice&) = delete;

    void Show(const std::string& text);
    void Hide();

  private:
    System& system_;
    TimerService& timers_;
    FormWindow* form_ = nullptr;  // made at the first notice; the system owns it
    uint32_t timer_ = 0;
};

}  // namespace pellavan

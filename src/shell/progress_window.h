/*
 * Declares the loading window's geometry and counters; the bar grows from kBarLeft up to
 * kBarFullWidth pixels inside a window of kWidth by kHeight.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pellavan {

class GameContext;
// Held only by reference, so a forward declaration is enough.
class FormWindow;

// frmProgressBar: the loading window. Each RegisterTick shows the next percentage of "TimeToLoad.txt".
class ProgressWindow {
  public:
    static constexpr int kWidth = 563;
    static constexpr int kHeight = 209;
    static constexpr int kBarLeft = 24;
    static constexpr int kBarTop = 72;
    static constexpr int kBarHeight = 41;
    // 100% maps to this width; a larger percentage is not clamped to it.
    static constexpr int kBarFullWidth = 500;

    explicit ProgressWindow(GameContext& context);

    void TurnOnProgressBar();
    void RegisterTick();
    void UpdateProgressbar(const std::string& text);
    void TurnOffProgressBar();

    int BarWidth() const { return barWidth_; }
    const std::string& PercentText() const { return percentText_; }
    // The 1-based index of the text now shown, or 0 before the first tick or when the file had no
    // lines.
    int16_t StepIndex() const { return stepIndex_; }
    // Counts every tick, including those past the last text, unlike StepIndex.
    int TicksRegistered() const { return ticks_; }

  private:
    void Load();
    void Show();

    GameContext& context_;
    // Obtained from the system by the name frmProgressBar; this window only refers to it.
    FormWindow& form_;
    bool loaded_ = false;
    std::vector<std::string> percentTexts_;
    int16_t stepIndex_ = 0;
    int ticks_ = 0;
    int barWidth_ = 0;
    std::string percentText_ = "0% Loaded";
};

}  // namespace pellavan

#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pellavan {

// A start-up window as the headless commands and the window dump see it: its name, whether it shows and
// takes input, its option controls, its extra dump fields, and the two ways to act on it.
class Form {
  public:
    virtual ~Form() = default;
    virtual std::string Name() = 0;
    virtual bool Visible() = 0;
    virtual bool Enabled() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The option controls as name and 0 or 1, in the window's order.
    virtual std::vector<std::pair<std::string, int>> Controls() = 0;
    // Extra KEY=VALUE fields of the window's dump line.
    virtual std::vector<std::pair<std::string, std::string>> Fields() = 0;
    // Presses the picture button or chooses the option named `control`; false when the window has none.
    virtual bool Press(const std::string& control, const std::string& arg) = 0;
    // A mouse button pressed and let go at (x, y) of the window; false when it met nothing that reacts.
    virtual bool Click(int x, int y) = 0;
};

}  // namespace pellavan

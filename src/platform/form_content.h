#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pellavan {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// What a small borderless window shows: a background, the bevelled dialog border, shapes and labels.
// The progress window and, later, the dialogs describe themselves this way; the platform draws it.
struct FormShape {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    Colour fill;
    Colour border;
    int cornerRadius = 0;
    bool visible = true;
};

struct FormLabel {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::string fontFamily = "Arial";
    int pointSize = 12;
    bool bold = false;
    Colour colour;
    bool centred = false;
};

struct FormContent {
    int width = 0, height = 0;
    Colour background;
    bool bevelBorder = false;
    std::vector<FormShape> shapes;
    std::vector<FormLabel> labels;
};

}  // namespace pellavan

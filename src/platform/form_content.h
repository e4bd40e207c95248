#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace pellavan {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour a shaped window does not show.
inline constexpr Colour kSeeThroughColour{200, 200, 200};

// What a small borderless window shows: a background, the bevelled dialog border, shapes and labels.
// The progress window and the dialogs describe themselves this way; the platform draws it. Every text is
// UTF-8, as the desktop names its files.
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
    bool italic = false;
    bool underline = false;
    bool wrap = false;  // breaks into lines at the label's width
};

// A one-pixel line from (x1, y1) towards (x2, y2); the end point itself is not drawn.
struct FormLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour;
};

// A part of a bitmap file on the disk, RGB(200, 200, 200) see-through; nothing shows when the file is
// missing.
struct FormPicture {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::string file;
    int sourceX = 0, sourceY = 0;
    bool visible = true;
};

// A group box with its caption on the top edge.
struct FormFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::string caption;
    int pointSize = 10;
    Colour colour;
};

// A round option button with its text to the right.
struct FormOption {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    int pointSize = 10;
    Colour colour;
    bool chosen = false;
};

struct FormContent {
    int width = 0, height = 0;
    Colour background;
    bool bevelBorder = false;
    std::vector<FormShape> shapes;
    std::vector<FormFrame> frames;
    std::vector<FormOption> options;
    std::vector<FormPicture> pictures;
    std::vector<FormLabel> labels;
    std::vector<FormLine> lines;  // above everything else
    // A whole-window picture drawn over the background; with `shaped`, its kSeeThroughColour pixels are not
    // part of the window at all.
    Frame image;
    bool shaped = false;
};

}  // namespace pellavan

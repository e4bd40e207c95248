#pragma once
#include <cstdint>
#include <string>

namespace pellavan {

enum class PositionLine { Ok, StableZero, Invalid };

// Reads a frame's position line: "120", "stable", "stable+8", "100+20", "stable/300", "40\300".
// `position` gets ScreenX or ScreenY, `frameSetSize` the frame-set size where the line gives one.
// StableZero is "stable+0" on a horizontal line; Invalid is a line that holds no such form.
PositionLine ParsePositionLine(const std::string& line, bool horizontal, int32_t& position,
                               int32_t& frameSetSize);

// A whole number as a data file writes it: blanks around it allowed, nothing else.
bool ParseWholeNumber(const std::string& text, int32_t& value);

}  // namespace pellavan

#pragma once
#include <cstdint>

#include "platform/frame.h"

namespace pellavan {

// A pixel value no picture holds, for drawing a picture whole with DrawKeyed.
inline constexpr uint32_t kNoKey = 0xFFFFFFFFu;

// A line from (x1, y1) to (x2, y2), both ends drawn, with a square pen `pen` pixels wide; what falls off
// the canvas is left out.
void DrawPenLine(Frame& canvas, int x1, int y1, int x2, int y2, uint32_t colour, int pen);

}  // namespace pellavan

/*
 * Draws thick straight lines into a frame's pixel buffer. DrawPenLine walks the integer points of
 * the line from one end to the other, and Plot stamps a pen-sized square at each point, clipping
 * every pixel to the canvas.
 */
#include "ui/wizard/stage_canvas.h"

#include <cstdlib>

namespace pellavan {

namespace {

// Fills the pen x pen square whose top-left corner is (x, y). A pen of zero or less draws nothing.
// Each pixel is checked against the canvas on its own, so a line may start or end outside it.
void Plot(Frame& canvas, int x, int y, uint32_t colour, int pen) {
    for (int dy = 0; dy < pen; ++dy) {
        for (int dx = 0; dx < pen; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < canvas.width && py < canvas.height)
                canvas.pixels[static_cast<size_t>(py) * canvas.width + px] = colour;
        }
    }
}

}  // namespace

void DrawPenLine(Frame& canvas, int x1, int y1, int x2, int y2, uint32_t colour, int pen) {
    // Bresenham's walk, every step in 64 bits so far-off points cannot overflow.
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // The error term tracks how far the walk is from the true line. For (0,0) to (3,1), dx is 3,
    // dy is -1 and the error starts at 2.
    long long error = dx + dy;
    for (int x = x1, y = y1;;) {
        Plot(canvas, x, y, colour, pen);
        if (x == x2 && y == y2) return;
        const long long twice = 2 * error;
        // Both tests may pass in one step, which then moves diagonally. Tracing (0,0) to (3,1)
        // through them plots (0,0), (1,0), (2,1) and (3,1).
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace pellavan

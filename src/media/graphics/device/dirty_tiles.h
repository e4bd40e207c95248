#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

// The screen cut into 32 x 32 tiles, each marked when something in it changed. Marking costs the tiles a
// rectangle covers, whatever else is marked, so redrawing stays linear in the number of blits however many
// areas changed. The marked tiles read as rectangles that do not overlap: the runs of marked tiles of each
// row of tiles, a run joined with the same run of the rows below, clipped to the screen.
class DirtyTiles {
  public:
    static constexpr int kTileSize = 32;
    static constexpr int kColumns = (kScreenWidth + kTileSize - 1) / kTileSize;
    static constexpr int kRows = (kScreenHeight + kTileSize - 1) / kTileSize;

    void Clear();
    // Marks the tiles that the part of `area` on the screen touches.
    void Mark(const SDL_Rect& area);
    // How many tiles are marked.
    int MarkedCount() const;
    // The marked tiles as rectangles, top to bottom, left to right.
    const std::vector<SDL_Rect>& Areas();
    // Calls visit(index into Areas()) once for every area that `rect` reaches.
    template <class Visit>
    void ForEachAreaReached(const SDL_Rect& rect, Visit&& visit);

  private:
    struct TileSpan {
        int first = 0, last = -1;  // tile indices, inclusive; empty when last < first
    };
    static TileSpan Columns(int x, int w);
    static TileSpan Rows(int y, int h);
    void Join();

    std::array<bool, kColumns * kRows> marked_{};
    std::array<int16_t, kColumns * kRows> areaOf_{};  // -1: not marked
    std::vector<SDL_Rect> areas_;
    std::vector<uint32_t> visited_;  // per area, the last visit that reached it
    uint32_t visit_ = 0;
    bool joined_ = true;
};

template <class Visit>
void DirtyTiles::ForEachAreaReached(const SDL_Rect& rect, Visit&& visit) {
    Areas();
    const TileSpan columns = Columns(rect.x, rect.w), rows = Rows(rect.y, rect.h);
    if (columns.last < columns.first || rows.last < rows.first) return;
    ++visit_;
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = columns.first; column <= columns.last; ++column) {
            const int area = areaOf_[row * kColumns + column];
            if (area < 0 || visited_[area] == visit_) continue;
            visited_[area] = visit_;
            visit(static_cast<size_t>(area));
        }
    }
}

}  // namespace pellavan

/*
 * Tracks which 32-pixel screen tiles changed, clipped to the screen. On request it joins them into
 * rectangles that do not overlap, using an area index per tile. Mark only sets tiles and flags the
 * join as stale. Areas runs Join lazily. ForEachAreaReached uses the index and a visit counter so
 * that each area is reported once per query.
 */
#include "media/graphics/device/dirty_tiles.h"

#include <algorithm>

namespace pellavan {

namespace {

// The tiles of size `tile` that [start, start + length) reaches within [0, limit), inclusive.
std::pair<int, int> TilesOf(int start, int length, int limit, int tile) {
    const int begin = std::max(start, 0);
    // For start -10, length 50 and tile 32: begin 0, end 40, so tiles 0 to 1. A negative length
    // counts as zero, and an empty range gives first 0, last -1.
    const int end = std::min(start + std::max(length, 0), limit);
    if (end <= begin) return {0, -1};
    return {begin / tile, (end - 1) / tile};
}

}  // namespace

DirtyTiles::TileSpan DirtyTiles::Columns(int x, int w) {
    const auto [first, last] = TilesOf(x, w, kScreenWidth, kTileSize);
    return {first, last};
}

DirtyTiles::TileSpan DirtyTiles::Rows(int y, int h) {
    const auto [first, last] = TilesOf(y, h, kScreenHeight, kTileSize);
    return {first, last};
}

void DirtyTiles::Clear() {
    marked_.fill(false);
    areas_.clear();
    joined_ = true;
}

void DirtyTiles::Mark(const SDL_Rect& area) {
    const TileSpan columns = Columns(area.x, area.w), rows = Rows(area.y, area.h);
    for (int row = rows.first; row <= rows.last; ++row) {
        bool* tiles = &marked_[row * kColumns];
        std::fill(tiles + columns.first, tiles + columns.last + 1, true);
        // The join goes stale only when some tile is really marked, so an area wholly off the
        // screen leaves the joined areas valid.
        joined_ = false;
    }
}

int DirtyTiles::MarkedCount() const {
    return static_cast<int>(std::count(marked_.begin(), marked_.end(), true));
}

const std::vector<SDL_Rect>& DirtyTiles::Areas() {
    if (!joined_) Join();
    return areas_;
}

// A run of marked tiles extends the area above only when its columns match that area's run
// exactly; any other run starts a new rectangle. For example, columns 2 to 4 in rows 0 and 1
// become one rectangle (x 64, y 0, width 96, height 64), and columns 2 to 5 in row 2 start
// another.
void DirtyTiles::Join() {
    joined_ = true;
    areas_.clear();
    areaOf_.fill(-1);
    // The areas still open at the row above, by their run of columns.
    std::vector<std::pair<TileSpan, int16_t>> above, here;
    for (int row = 0; row < kRows; ++row) {
        here.clear();
        const bool* tiles = &marked_[row * kColumns];
        for (int column = 0; column < kColumns;) {
            if (!tiles[column]) {
                ++column;
                continue;
            }
            TileSpan run{column, column};
            while (run.last + 1 < kColumns && tiles[run.last + 1]) ++run.last;
            column = run.last + 1;
            auto same = std::find_if(above.begin(), above.end(), [&](const auto& open) {
                return open.first.first == run.first && open.first.last == run.last;
            });
            // The last row of tiles is clipped: 600 pixels make 19 rows, the last one only 24
            // pixels high.
            const int top = row * kTileSize, bottom = std::min((row + 1) * kTileSize, kScreenHeight);
            int16_t area;
            if (same != above.end()) {
                area = same->second;
                areas_[area].h = bottom - areas_[area].y;
            } else {
                area = static_cast<int16_t>(areas_.size());
                const int left = run.first * kTileSize;
                const int right = std::min((run.last + 1) * kTileSize, kScreenWidth);
                areas_.push_back(SDL_Rect{left, top, right - left, bottom - top});
            }
            std::fill(&areaOf_[row * kColumns + run.first], &areaOf_[row * kColumns + run.last] + 1, area);
            here.emplace_back(run, area);
        }
        above.swap(here);
    }
    // Visit numbers start at 0, and each query increments before it marks, so no area starts out
    // as visited.
    visited_.assign(areas_.size(), 0);
    visit_ = 0;
}

}  // namespace pellavan

#include "media/graphics/device/blit_list.h"

#include <algorithm>
#include <atomic>

namespace pellavan {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Joins overlapping rectangles until none overlap; past a few dozen the bounding box is cheaper to redraw
// than to sort out.
std::vector<SDL_Rect> Disjoint(std::vector<SDL_Rect> rects) {
    constexpr size_t kMostRects = 32;
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    if (rects.size() > kMostRects) {
        SDL_Rect box = rects.front();
        for (const SDL_Rect& r : rects) SDL_UnionRect(&box, &r, &box);
        return {box};
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (!SDL_HasIntersection(&rects[i], &rects[j])) continue;
                SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return rects;
}

}  // namespace

bool operator==(const Blit& a, const Blit& b) {
    return a.picture.get() == b.picture.get() && a.content == b.content && SameRect(a.source, b.source) &&
           SameRect(a.destination, b.destination);
}

uint64_t NextPictureContent() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::vector<SDL_Rect> ChangedAreas(const std::vector<Blit>& before, const std::vector<Blit>& after) {
    // 1. The common beginning and the common end of the two lists.
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // 2. What lies between them, in either frame, changed.
    std::vector<SDL_Rect> changed;
    for (size_t i = head; i < before.size() - tail; ++i) changed.push_back(before[i].destination);
    for (size_t i = head; i < after.size() - tail; ++i) changed.push_back(after[i].destination);
    return Disjoint(std::move(changed));
}

}  // namespace pellavan

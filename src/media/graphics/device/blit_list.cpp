#include "media/graphics/device/blit_list.h"

#include <algorithm>
#include <atomic>

namespace pellavan {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool operator==(const Blit& a, const Blit& b) {
    return a.picture.get() == b.picture.get() && a.drawing.get() == b.drawing.get() &&
           a.content == b.content && SameRect(a.source, b.source) && SameRect(a.destination, b.destination);
}

uint64_t NextPictureContent() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void MarkChangedAreas(const std::vector<Blit>& before, const std::vector<Blit>& after, DirtyTiles& changed) {
    // 1. The common beginning and the common end of the two lists.
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // 2. Between them, lists of one length pair off blit by blit: a blit kept between two that changed
    // stays unmarked. Otherwise all that lies between them, in either frame, changed.
    const size_t beforeEnd = before.size() - tail, afterEnd = after.size() - tail;
    if (beforeEnd == afterEnd) {
        for (size_t i = head; i < beforeEnd; ++i) {
            if (before[i] == after[i]) continue;
            changed.Mark(before[i].destination);
            changed.Mark(after[i].destination);
        }
        return;
    }
    for (size_t i = head; i < beforeEnd; ++i) changed.Mark(before[i].destination);
    for (size_t i = head; i < afterEnd; ++i) changed.Mark(after[i].destination);
}

}  // namespace pellavan

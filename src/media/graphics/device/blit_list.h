#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "media/graphics/device/dirty_tiles.h"

namespace pellavan {

// One blit of a frame: which picture, with what content, from where, to where. The picture is held, so a
// frame drawn later can still draw it.
// Instead of a picture, a blit may be a drawing of geometry: drawn whole over what lies under it, touching
// no pixel outside `destination`, with a content of its own, so it is always drawn again.
struct Blit {
    std::shared_ptr<SDL_Surface> picture;
    uint64_t content = 0;  // changes whenever the picture's pixels do
    SDL_Rect source{};
    SDL_Rect destination{};
    bool opaque = false;  // the picture has no transparent pixel
    std::shared_ptr<const std::function<void()>> drawing = nullptr;
    bool blends = false;  // the picture is blended over what lies under it (set when listed)
};

bool operator==(const Blit& a, const Blit& b);

// A number no picture content had before: pictures take one when made and when refilled.
uint64_t NextPictureContent();

// Marks where a frame composed of `after` differs from one composed of `before` over it: the destinations
// of the blits between the lists' common beginning and common end, or, in lists as long as each other, of
// the blits unlike the one in their place. Outside them both frames are the same blits in the same order,
// and copying a picture again over its own copy changes nothing.
void MarkChangedAreas(const std::vector<Blit>& before, const std::vector<Blit>& after, DirtyTiles& changed);

}  // namespace pellavan

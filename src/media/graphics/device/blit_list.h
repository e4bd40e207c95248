#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "media/graphics/device/dirty_tiles.h"

namespace pellavan {

// One blit of a frame: which picture, with what content, from where, to where. The picture is held, so a
// frame drawn later can still draw it.
struct Blit {
    std::shared_ptr<SDL_Surface> picture;
    uint64_t content = 0;  // changes whenever the picture's pixels do
    SDL_Rect source{};
    SDL_Rect destination{};
    bool opaque = false;  // the picture has no transparent pixel
};

bool operator==(const Blit& a, const Blit& b);

// A number no picture content had before: pictures take one when made and when refilled.
uint64_t NextPictureContent();

// Marks where a frame composed of `after` differs from one composed of `before` over it: the destinations
// of the blits between the lists' common beginning and common end, leaving out the blits that stay the same
// at the same place in lists of one length. Outside them both frames are the same blits in the same order,
// and copying a picture again over its own copy changes nothing.
void MarkChangedAreas(const std::vector<Blit>& before, const std::vector<Blit>& after, DirtyTiles& changed);

}  // namespace pellavan

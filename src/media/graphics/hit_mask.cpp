/*
 * Builds a one-bit-per-pixel mask by comparing each pixel's low 24 bits with the colour reference
 * swapped into 0x00RRGGBB order.
 */
#include "media/graphics/hit_mask.h"

namespace pellavan {

HitMask::HitMask(const Frame& pixels, uint32_t seeThrough) : width_(pixels.width), height_(pixels.height) {
    const uint32_t rgb = SwapRedAndBlue(seeThrough);
    // Sized before the early return, so a mask without a colour still counts as kept and answers
    // false everywhere.
    bits_.assign((pixels.pixels.size() + 63) / 64, 0);
    if (seeThrough > 0x00FFFFFFu) return;  // no colour reference: nothing is see-through
    for (size_t at = 0; at < pixels.pixels.size(); ++at)
        if ((pixels.pixels[at] & 0x00FFFFFFu) == rgb) bits_[at / 64] |= uint64_t{1} << (at % 64);
}

}  // namespace pellavan

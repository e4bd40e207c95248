#include <cmath>

#include "media/effects/effect_kinds.h"

namespace pellavan {

// Sparkles: grey-white points strewn round the centre, fading within a few tenths of a second.

void colGalaxy2::Begin() {
    BeginParticles(false);
}

void colGalaxy2::Reset(int i) {
    const float f = static_cast<float>(i);
    const float reach = 60.0f * std::sin(20.0f / (f + 1.0f));
    particles_[static_cast<size_t>(i)].ResetIt(sngNewX_ + reach * std::cos(f), sngNewY_ + reach * std::sin(f),
                                               0, 0, 0, 0, 2);
    const auto r = static_cast<float>(random_.Next());
    const auto g = static_cast<float>(random_.Next());
    const auto b = static_cast<float>(random_.Next());
    particles_[static_cast<size_t>(i)].ResetColor(r, g, b, 1.0f, 0.05f);
}

bool colGalaxy2::Update() {
    return MoveByPhysics(Elapsed(100.0f));
}

void colGalaxy2::Render() {
    DrawPoints("particle.bmp");
}

}  // namespace pellavan

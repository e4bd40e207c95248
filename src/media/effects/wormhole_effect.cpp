/*
 * Places particles on a spiral around the effect's new position, each at its own index in radians,
 * orange and fading, and moves them by physics on each update.
 */
#include <cmath>

#include "media/effects/effect_kinds.h"
#include "text/string_functions.h"

namespace pellavan {

// An orange spiral that never ends: a particle that fades out starts again at once.

void colWormhole::Begin() {
    spiralFactor_ = 10;
    BeginParticles(false);
}

void colWormhole::Reset(int i) {
    // Each reset of particle 0 adds 10 to the divisor, so later resets spread the jumps of `turn`
    // over more indices.
    if (i == 0) spiralFactor_ += 10;
    const float f = static_cast<float>(i);
    const double turn = static_cast<double>(NearestEven(std::fmod(f / spiralFactor_, 3.0f)));
    // Distance grows with the index (index 80 at turn 0 lies 1 unit out), scaled by e to the turn,
    // so the spiral steps outward in bands.
    const float reach = f / 80.0f * static_cast<float>(std::exp(turn));
    particles_[static_cast<size_t>(i)].ResetIt(sngNewX_ + reach * std::cos(f), sngNewY_ + reach * std::sin(f),
                                               0, 0, 0, 0, 2);
    particles_[static_cast<size_t>(i)].ResetColor(1.0f, 0.6f, 0.3f, 1.0f, 0.02f);
}

bool colWormhole::Update() {
    MoveByPhysics(Elapsed(100.0f), true);
    return false;
}

void colWormhole::Render() {
    DrawPoints("particle.bmp");
}

}  // namespace pellavan

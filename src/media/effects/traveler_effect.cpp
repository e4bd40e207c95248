#include <cmath>

#include "media/effects/effect_kinds.h"

namespace pellavan {

// A swarm that crosses the screen from its left edge, 5 pixels and a little more per update, whatever
// its centre: the vertices start at x = 0.

void colTraveler::Begin() {
    BeginParticles(true);
}

void colTraveler::Reset(int i) {
    FlingFromRing(i, 0.0008f);
}

bool colTraveler::Update() {
    return UpdateLive(Elapsed(20.0f), [this](int i, const Particle& p) {
        const float a = static_cast<float>(i) / static_cast<float>(N()) * 3.14f;
        WritePosition(i, vertices_[static_cast<size_t>(i)].x + std::cos(a) + 5.0f, p.sngY + std::sin(a));
    });
}

void colTraveler::Render() {
    if (deadCount_ <= N()) DrawPoints("particle.bmp");
}

}  // namespace pellavan

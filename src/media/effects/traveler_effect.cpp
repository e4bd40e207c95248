#include <cmath>

#include "media/effects/effect_kinds.h"

namespace pellavan {

// A swarm that crosses the screen from its left edge, 5 pixels and a little more per update, whatever
// its centre: the vertices start at x = 0.

void colTraveler::Begin() {
    BeginParticles(true);
}

void colTraveler::Reset(int i) {
    float x = 0, y = 0;
    StartOnRing(i, x, y);
    particles_[static_cast<size_t>(i)].ResetIt(x, y, std::cos(static_cast<float>(i)),
                                               std::sin(static_cast<float>(i)), 0, 0, 5);
    FireworksColour(i, 0.0008f);
}

bool colTraveler::Update() {
    const float t = Elapsed(20.0f);
    bool alive = false;
    for (int i = 0; i <= N(); ++i) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.UpdateParticle(t);
        if (p.sngA <= 0) {
            ++deadCount_;
            continue;
        }
        alive = true;
        const float a = static_cast<float>(i) / static_cast<float>(N()) * 3.14f;
        TransformedVertex& v = vertices_[static_cast<size_t>(i)];
        WritePosition(i, v.x + std::cos(a) + 5.0f, p.sngY + std::sin(a));
        WriteColour(i);
    }
    return !alive;
}

void colTraveler::Render() {
    if (deadCount_ <= N()) DrawPoints("particle.bmp");
}

}  // namespace pellavan

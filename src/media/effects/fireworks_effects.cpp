#include "media/effects/effect_kinds.h"

namespace pellavan {

// The fireworks and the flower fireworks: a ring that widens by 4 pixels per update while the particles'
// own positions only lend their colour and fading.

const char* colFireworks::Texture() const {
    switch (texVal) {
        case 4:
            return "smileyparticle.bmp";
        case 3:
            return "flowerparticle.bmp";
        case 2:
            return "musicparticle.bmp";
        default:
            return "particle.bmp";
    }
}

void colFireworks::Begin() {
    random_.Seed(100);
    BeginParticles(true);
}

void colFireworks::Reset(int i) {
    float x = 0, y = 0;
    StartOnRing(i, x, y);
    particles_[static_cast<size_t>(i)].ResetIt(x, y, 0.01f, 0.01f, 0, 0, 5);
    FireworksColour(i, Decay());
}

bool colFireworks::Update() {
    const float t = Elapsed(20.0f);
    radius_ = static_cast<int16_t>(radius_ + 4);
    return UpdateLive(t, [this](int i, const Particle&) { PlaceOnRing(i); });
}

void colFireworks::Render() {
    if (deadCount_ <= N()) DrawPoints(Texture());
}

}  // namespace pellavan

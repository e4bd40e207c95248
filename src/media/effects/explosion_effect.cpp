#include "media/effects/effect_kinds.h"
#include "text/string_functions.h"

namespace pellavan {

// Particles flung outwards from the centre, each along its own angle, with one of four pictures.

void colRandomExplosion::Begin() {
    random_.Seed(100);
    textureChoice_ = NearestEven(random_.Next() * 4);
    BeginParticles(true);
}

void colRandomExplosion::Reset(int i) {
    FlingFromRing(i, 0.004f);
}

bool colRandomExplosion::Update() {
    return MoveByPhysics(Elapsed(20.0f));
}

void colRandomExplosion::Render() {
    if (deadCount_ > N()) return;
    switch (textureChoice_) {
        case 0:
            return DrawPoints("smileyparticle.bmp");
        case 1:
            return DrawPoints("sunparticle.bmp");
        case 2:
            return DrawPoints("heartparticle.bmp");
        default:
            return DrawPoints("musicparticle.bmp");
    }
}

}  // namespace pellavan

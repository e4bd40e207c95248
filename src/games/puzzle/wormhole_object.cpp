#include "games/puzzle/wormhole_object.h"

#include "engine/engine_context.h"
#include "media/effects/particle_effect.h"

namespace pellavan {

namespace {
// The effect's centre sits this far right and down of the object's corner: the middle of a board cell.
constexpr float kCentre = 24;
}  // namespace

void WormholeObject::TurnOn() {
    inner_->TurnOn();
    effect_ = MakeParticleEffect(inner_->Context(), "colWormhole");
    if (!effect_) return;
    effect_->ParticleCounts = 100;
    effect_->ReLocate(xpos() + kCentre, ypos() + kCentre);
    effect_->Begin();
}

void WormholeObject::RefreshDirectX(int16_t offsetX, int16_t offsetY) {
    if (!effect_) return;
    effect_->ReLocate(xpos() + offsetX + kCentre, ypos() + offsetY + kCentre);
    effect_->Update();
    effect_->Render();
}

ObjectReport WormholeObject::Report() const {
    ObjectReport report = inner_->Report();
    if (effect_) report.extras += std::string(" effects=") + effect_->ClassName();
    return report;
}

}  // namespace pellavan

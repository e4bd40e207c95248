#include <array>
#include <cmath>

#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "media/effects/particle_effect.h"
#include "platform/random.h"
#include "platform/text_compare.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// The effects a special-effect message can start: its number for "randomeffect", the word the message's
// name must contain (longer words before the words they contain), the class and how many.
struct EffectRow {
    int number;
    const char* word;
    const char* className;
    int count;  // 1 at the centre, 3 or 5 around the object; 0: the traveller at the screen's left edge
};
constexpr EffectRow kEffectRows[] = {
    {1, "sparkles", "colGalaxy2", 1},
    {2, "traveler", "colTraveler", 0},
    {4, "flowerfireworks3", "colFlowerFireworks", 3},
    {5, "flowerfireworks5", "colFlowerFireworks", 5},
    {3, "flowerfireworks", "colFlowerFireworks", 1},
    {6, "fireworks", "colFireworks", 1},
    {8, "randomexplosion3", "colRandomExplosion", 3},
    {9, "randomexplosion5", "colRandomExplosion", 5},
    {7, "randomexplosion", "colRandomExplosion", 1},
};

const EffectRow* RowNumbered(long long number) {
    for (const EffectRow& row : kEffectRows)
        if (row.number == number) return &row;
    return nullptr;
}

const EffectRow* RowFor(const std::string& name) {
    for (const EffectRow& row : kEffectRows)
        if (ContainsIgnoreCase(name, row.word)) return &row;
    return nullptr;
}

}  // namespace

void GenericGameObject::StartSpecialEffect(const std::string& name) {
    // Particle effects exist only where the back-end draws particles.
    if (!context_.Drawing().particles) return;
    // 1. The row: a random one for "randomeffect", else the first whose word the name contains.
    const EffectRow* row = nullptr;
    if (ContainsIgnoreCase(name, "randomeffect")) {
        Random random(context_.ClockSeed());
        const long long r = NearestEven(random.Next() * 9);
        row = RowNumbered(r == 0 ? 1 : r);
    } else {
        row = RowFor(name);
    }
    if (!row) return;
    // 2. The places: the centre, then up-left, up-right, down-left and down-right of the object.
    const float x = m_xpos, y = m_ypos, w = m_width, h = m_height;
    const std::array<std::pair<float, float>, 5> places = {{{x + w / 2, y + h / 2},
                                                            {x - w / 2, y - h / 2},
                                                            {x + 1.5f * w, y - h / 2},
                                                            {x - 1.5f * w, y + 1.5f * h},
                                                            {x + 1.5f * w, y + 1.5f * h}}};
    // 3. Each effect made with 100 particles, placed, started and kept.
    const int count = row->count == 0 ? 1 : row->count;
    for (int i = 0; i < count; ++i) {
        auto effect = MakeParticleEffect(context_, row->className);
        effect->ParticleCounts = 100;
        if (row->count == 0) {
            effect->ReLocate(0, 300);
        } else {
            effect->ReLocate(places[static_cast<size_t>(i)].first, places[static_cast<size_t>(i)].second);
        }
        effect->Begin();
        AddEffect(effect);
    }
}

}  // namespace pellavan

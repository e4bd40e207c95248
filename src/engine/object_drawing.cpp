#include <string>

#include "engine/animation_frame.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "media/effects/particle_effect.h"
#include "media/graphics/bitmap_object.h"
#include "media/graphics/frame_geometry.h"
#include "text/string_functions.h"

namespace pellavan {

void GenericGameObject::DrawWithChildren(int16_t offsetX, int16_t offsetY,
                                         void (GameObject::*draw)(int16_t, int16_t)) {
    // A hidden object hides its children too.
    if (!m_Visible) return;
    // The frames shown now, each placed by its own rule, plus the offsets.
    GraphicsBackEnd* graphics = context_.Graphics.get();
    if (graphics && m_picture.picture && !m_PictureName.empty() &&
        !EqualsIgnoreCase(m_PictureName, "nothing")) {
        for (const auto& frame : m_ptrCurrFrames) {
            graphics->DrawFrameRect(*m_picture.picture, frame->textureX, frame->textureY, frame->width,
                                    frame->height, FrameScreenPosition(m_xpos, frame->ScreenX) + offsetX,
                                    FrameScreenPosition(m_ypos, frame->ScreenY) + offsetY);
        }
    }
    // The visible children, offset by this object's position only.
    for (const auto& child : m_Children.Snapshot()) {
        if (child->Visible()) ((*child).*draw)(m_xpos, m_ypos);
    }
}

// Every back-end draws the overlay frames the layers above ask for: what they show is part of the game.
void GenericGameObject::Refresh(int16_t offsetX, int16_t offsetY) {
    DrawWithChildren(offsetX, offsetY, &GameObject::Refresh);
    DrawOverlayFrames(offsetX, offsetY);
}

void GenericGameObject::RefreshDirectXDD(int16_t offsetX, int16_t offsetY) {
    DrawWithChildren(offsetX, offsetY, &GameObject::RefreshDirectXDD);
    DrawOverlayFrames(offsetX, offsetY);
}

void GenericGameObject::RefreshDirectX(int16_t offsetX, int16_t offsetY) {
    DrawWithChildren(offsetX, offsetY, &GameObject::RefreshDirectX);
    // Twice, as the effects were tuned for: the second walk sees almost no time pass and draws the same
    // particles again, which makes them brighter.
    DrawEffects();
    DrawEffects();
    DrawOverlayFrames(offsetX, offsetY);
}

void GenericGameObject::DrawOverlayFrames(int16_t offsetX, int16_t offsetY) {
    GraphicsBackEnd* graphics = context_.Graphics.get();
    if (!graphics || !m_Visible || m_Extensions.Empty() || !m_picture.picture) return;
    const auto draw = [&](const std::string& name) {
        const auto* found = m_ptrFrames.Find(name);
        if (!found || !*found) return;
        const AnimationFrame& frame = **found;
        graphics->DrawFrameRect(*m_picture.picture, frame.textureX, frame.textureY, frame.width, frame.height,
                                FrameScreenPosition(m_xpos, frame.ScreenX) + offsetX,
                                FrameScreenPosition(m_ypos, frame.ScreenY) + offsetY);
    };
    m_Extensions.ForEach([&](const ObjectExtension& extension) { extension.ForEachOverlayFrame(draw); });
}

void GenericGameObject::AddEffect(std::shared_ptr<ParticleEffect> effect) {
    if (!effect) return;
    m_ptrEffects.push_back(std::move(effect));
    m_bEffectsOn = true;
}

void GenericGameObject::DrawEffects() {
    if (m_bEffectsOn && !WalkEffects(m_ptrEffects)) m_bEffectsOn = false;
}

std::shared_ptr<BitmapObject> GenericGameObject::GetFrameAsObject(const std::string& framename) {
    auto frame = QueryFrameState(framename);
    if (!frame) return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    // Pictures keep only a hit mask; the colours are read from the file for the rare copy.
    GraphicsBackEnd* graphics = context_.Graphics.get();
    const Frame colours = m_picture.pixelsReadable && m_picture.picture && graphics
                              ? graphics->ReadPictureColours(*m_picture.picture)
                              : Frame{};
    bitmap->GenerateBitmap(colours, SaturateInt16(frame->width), SaturateInt16(frame->height),
                           frame->textureX, frame->textureY);
    return bitmap;
}

}  // namespace pellavan

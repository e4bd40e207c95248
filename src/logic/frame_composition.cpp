#include "engine/draw_object.h"
#include "logic/access_controller.h"
#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "media/graphics/graphics_backend.h"
#include "media/sound/sound_state.h"
#include "text/string_functions.h"

namespace pellavan {

void GameLogicLayer::draw() {
    if (context_.Drawing().quads) {
        drawD3d();
    } else {
        drawDD();
    }
}

void GameLogicLayer::CountFrame(int period) {
    m_nFrameCounter = SaturateInt16(static_cast<long long>(m_nFrameCounter) + 1);
    if (m_nFrameCounter >= period) {
        if (m_ptrMusic) m_ptrMusic->PlaySound();  // from the beginning again
        m_nFrameCounter = 0;
    }
}

void GameLogicLayer::drawDD() {
    // The music comes round again every 3500 frames.
    CountFrame(kMusicPeriod);
    // With no current screen nothing is drawn or shown.
    GraphicsBackEnd* graphics = context_.Graphics.get();
    if (!m_ptrCurrentScreen || !graphics || !graphics->BeginFrame()) return;
    auto layer = [&](const GameObjectPtr& object) {
        if (object) DrawObject(context_, *object, 0, 0);
    };
    layer(m_ptrCurrentScreen);
    if (EqualsIgnoreCase(m_strToolsState, "on")) layer(m_ptrToolsLayer);
    layer(m_ptrCursorsLayer);
    access_->Draw(*graphics);
    graphics->EndFrame();
}

void GameLogicLayer::drawD3d() {
    // A device that cannot draw now skips the tick, and the counter with it.
    GraphicsBackEnd* graphics = context_.Graphics.get();
    if (!graphics || !graphics->BeginFrame()) return;
    // The music starts again after its period.
    if (m_nFrameCounter + 1 > kMusicPeriodDirect3D - 1) {
        if (m_ptrMusic) m_ptrMusic->PlaySound();
        m_nFrameCounter = 0;
    } else {
        ++m_nFrameCounter;
    }
    if (!context_.DirectXMode || !m_ptrCurrentScreen) return;
    DrawObject(context_, *m_ptrCurrentScreen, 0, 0);
    if (EqualsIgnoreCase(m_strToolsState, "on") && m_ptrToolsLayer)
        DrawObject(context_, *m_ptrToolsLayer, 0, 0);
    if (m_ptrCursorsLayer) DrawObject(context_, *m_ptrCursorsLayer, 0, 0);
    access_->Draw(*graphics);
    graphics->EndFrame();
}

}  // namespace pellavan

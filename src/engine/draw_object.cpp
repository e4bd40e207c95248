/*
 * Sends an object's drawing to one of its three refreshes, chosen by what the back-end can do.
 */
#include "engine/draw_object.h"

#include "engine/game_object.h"
#include "media/media_context.h"

namespace pellavan {

void DrawObject(const MediaContext& context, GameObject& object, int16_t offsetX, int16_t offsetY) {
    const DrawingCapabilities drawing = context.Drawing();
    // Quads are checked first, so they win when both capabilities are present.
    if (drawing.quads) {
        object.RefreshDirectX(offsetX, offsetY);
    } else if (drawing.seeThroughBlits) {
        object.RefreshDirectXDD(offsetX, offsetY);
    } else {
        object.Refresh(offsetX, offsetY);
    }
}

}  // namespace pellavan

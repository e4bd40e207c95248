/*
 * Installs the main window's drawing back-end on the context and removes it again.
 */
#include "shell/graphics_setup.h"

#include "media/graphics/backend_setup.h"
#include "shell/game_context.h"

namespace pellavan {

void SetUpGraphics(GameContext& context) {
    context.Graphics = SetUpGraphicsBackEnd(context, context.MakeBackEnd);
}

void ReleaseGraphics(GameContext& context) {
    // Releases through the back-end before dropping it, then clears ActiveBackEnd so a later
    // SetUpGraphics starts from nothing.
    if (context.Graphics) context.Graphics->ReleaseGraphics();
    context.Graphics.reset();
    context.ActiveBackEnd.clear();
}

}  // namespace pellavan

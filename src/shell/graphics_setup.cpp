#include "shell/graphics_setup.h"

#include "shell/game_context.h"

namespace pellavan {

void SetUpGraphics(GameContext& context) {
    std::string backEnd = context.BackendOverride;
    if (backEnd.empty())
        backEnd = !context.DirectXMode ? "gdi" : (context.UseDirect3D ? "direct3d" : "directdraw");
    context.ActiveBackEnd = backEnd;
    if (backEnd == "gdi") {
        context.TransparentColour = 0;
    } else {
        // RGB(200, 200, 200) in the back buffer's own pixel format.
        context.TransparentColour = context.ColourDepth == 16 ? 0xCE59u : 0xC8C8C8u;
    }
}

void ReleaseGraphics(GameContext& context) {
    context.ActiveBackEnd.clear();
}

}  // namespace pellavan

#pragma once

namespace pellavan {

class GameContext;

// Chooses the drawing back-end for the main window: GDI without DirectXMode, Direct3D with UseDirect3D,
// DirectDraw otherwise (a --backend choice overrides), and sets the transparent colour that goes with it.
void SetUpGraphics(GameContext& context);
// Restores what SetUpGraphics changed.
void ReleaseGraphics(GameContext& context);

}  // namespace pellavan

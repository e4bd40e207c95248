#pragma once
#include <memory>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

class MediaContext;

// The address the graphics messages send the player to.
constexpr const char* kSupportAddress = "support@pellavan.example";

// The back-end start-up asks for: a --backend choice, else GDI without DirectXMode, Direct3D with
// UseDirect3D, DirectDraw otherwise.
BackEndKind ChooseBackEnd(const MediaContext& context);

// Chooses and sets up the back-end of the run, and sets ActiveBackEnd, TransparentColour and the flags that
// go with it. DirectDraw that cannot be set up warns and falls back to GDI (clearing DirectXMode and
// FullScreenMode); GDI that cannot be set up says so, sets ExitRequested and returns nothing; Direct3D
// retries once on the reference device before it does the same. Without a factory nothing is made (runs that
// never draw) but the flags are set as the chosen back-end would set them.
std::unique_ptr<GraphicsBackEnd> SetUpGraphicsBackEnd(MediaContext& context, const BackEndFactory& factory);

// A set-up back-end that copies pictures as they are, see-through colour and all, for a window that draws
// before the game chooses its own; nothing in runs that never draw or when it cannot be set up.
std::unique_ptr<GraphicsBackEnd> SetUpPlainBackEnd(MediaContext& context);

}  // namespace pellavan

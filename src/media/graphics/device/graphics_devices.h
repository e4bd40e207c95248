#pragma once
#include <memory>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

// The SDL back-ends behind the drawing interface; nothing else of SDL is visible to the game. They draw
// into plain surfaces, so no video driver is needed. Matches BackEndFactory.
std::unique_ptr<GraphicsBackEnd> CreateBackEnd(BackEndKind kind, MediaContext& context);

}  // namespace pellavan

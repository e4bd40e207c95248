#pragma once
#include "platform/frame.h"

namespace pellavan {

class System;
class FontCache;

// The start-up windows shown now as they stand on an 800 x 600 desktop: the character's shaped window with
// the dialog beside it, their tops level, placed as the start window places them.
Frame StartWindowsPicture(const System& system, FontCache& fonts);

}  // namespace pellavan

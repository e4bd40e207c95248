#pragma once
#include "platform/form_content.h"
#include "platform/frame.h"

namespace pellavan {

class FontCache;

// Paints a form as a window would show it into a frame of the form's size, without any window or video
// driver; an empty frame when the form has no size or the painting cannot be set up.
Frame PaintFormOffScreen(const FormContent& content, FontCache& fonts);

}  // namespace pellavan

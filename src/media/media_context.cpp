#include "media/media_context.h"

#include "media/graphics/picture_reference.h"

namespace pellavan {

// Defined here, where the global pictures' type is complete.
MediaContext::~MediaContext() = default;

}  // namespace pellavan

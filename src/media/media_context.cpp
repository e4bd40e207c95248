#include "media/media_context.h"

#include "media/graphics/picture_reference.h"

namespace pellavan {

MediaContext::~MediaContext() {
    GlobalPictures.reset();
}

}  // namespace pellavan

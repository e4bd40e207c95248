#include "media/media_context.h"

#include "media/graphics/backend_setup.h"
#include "media/graphics/picture_reference.h"

namespace pellavan {

// Defined here, where the global pictures' type is complete.
MediaContext::~MediaContext() = default;

DrawingCapabilities MediaContext::Drawing() const {
    return Graphics ? Graphics->Capabilities() : CapabilitiesOf(ChooseBackEnd(*this));
}

}  // namespace pellavan

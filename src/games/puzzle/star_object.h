#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A star of the puzzle screens. Nothing beyond the generic object.
class StarObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan

#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A whole screen or an overlay: the root of what the player sees. Behaves as the generic object until its own members are added.
class ScreenObject : public ForwardingObject {
public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan

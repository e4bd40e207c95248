#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A piece of the pipe puzzle: a generic object whose puzzle record the dump shows.
class MasterPuzzlePiece : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    ObjectReport Report() const override;
};

}  // namespace pellavan

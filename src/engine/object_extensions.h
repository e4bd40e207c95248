#pragma once
#include <functional>
#include <string>

#include "engine/extension_set.h"

namespace pellavan {

// State that a layer above the engine keeps on one object, and what it adds to the object's drawing.
// The object owns it without knowing its type and lets go of it when it is released.
class ObjectExtension {
  public:
    virtual ~ObjectExtension() = default;
    // Names, in order, the frames of the object's own picture to lay over all it drew.
    virtual void ForEachOverlayFrame(const std::function<void(const std::string& frame)>& /*draw*/) const {}
};

using ObjectExtensions = ExtensionSet<ObjectExtension>;

}  // namespace pellavan

#pragma once
#include "engine/extension_set.h"

namespace pellavan {

// State that a layer above the engine keeps for the whole run. The engine owns it without knowing its
// type, so a build without that layer carries none of it.
class ContextExtension {
  public:
    virtual ~ContextExtension() = default;
};

using ContextExtensions = ExtensionSet<ContextExtension>;

}  // namespace pellavan

#pragma once
#include <string>
#include <vector>

#include "engine/forwarding_object.h"

namespace pellavan::testing {

// An object that keeps every message that reaches it, in order, and handles none.
class MessageRecorder : public ForwardingObject {
  public:
    MessageRecorder(EngineContext& context, const std::string& name, const std::string& type)
        : ForwardingObject(context) {
        SetObjectName(name);
        SetObjectType(type);
    }
    void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
        heard.push_back(message);
    }
    std::vector<std::string> heard;
};

}  // namespace pellavan::testing

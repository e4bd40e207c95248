#pragma once
#include <cstdint>

#include "engine/forwarding_object.h"

namespace pellavan {

// A whole screen or an overlay; the tool tray "tools" and the layer "cursors" are screens too.
class ScreenObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void LoadObject(LoadRequest& request) override;
    void TurnOn() override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void RemoveChild(const std::string& Name) override;
    void Release(bool finalRelease) override;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;

    bool m_bIsToolTray = false;
    int16_t m_nFirstTool = 0;

  private:
    void AddRandomHotspot(const std::string& line);
    // Lays the tray's tools out; a screen that is not the tray has nothing to lay out.
    void LayoutTools();
    void AnswerToolRequest(const std::string& tool);
    void RemoveTools(bool keepMedicalBook);
};

}  // namespace pellavan

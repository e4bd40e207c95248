#pragma once
#include <cstdint>
#include <string>

#include "engine/forwarding_object.h"

namespace pellavan {

// A moving piece of an arcade game. It loads, draws and sounds as any object; its play area steers it
// once per tick. Turning it off and adding children to it do nothing.
class CellObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void LoadObject(LoadRequest& request) override;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override;
    void TurnOff() override {}
    void AddChildObject(const GameObjectPtr& /*newObject*/) override {}

    virtual void SetGoal(int16_t x, int16_t y) {
        XGoal = x;
        YGoal = y;
    }
    void SetGoodCell(bool NewVal) { m_bGood = NewVal; }
    bool IsGoodCell() const { return m_bGood; }
    // One tick of movement.
    virtual void Update() = 0;

    // Runs one script statement on the cell, e.g. "runsound hit".
    void Run(const std::string& statement);
    // Hands the cell a message from its play area, e.g. "specialeffect_flowerfireworks".
    void Send(const std::string& message);
    // Moves the cell by (dx, dy), saturating at the 16-bit range.
    void MoveBy(int dx, int dy);

    int16_t XGoal = 0;
    int16_t YGoal = 0;

  protected:
    EngineContext& Context() const { return inner_->Context(); }
    // " goal=X,Y good=0|1": the dump fields of the cells that steer to a goal.
    std::string GoalReport() const;

    bool m_bGood = false;
};

}  // namespace pellavan

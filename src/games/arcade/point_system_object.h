#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/forwarding_object.h"

namespace pellavan {

struct PointItem {
    std::string m_strPointClassName;
    int16_t m_nPoints = 0;
};

// Named point totals that scripts change by "addclass", "addpoints" and "removepoints" messages.
class PointSystemObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    ObjectReport Report() const override;

  private:
    // Adds `amount` to every item of the class, or makes the class with it; totals saturate at 16 bits.
    void AddToClass(const std::string& className, long long amount);
    // Each class-and-amount pair from the second word on, with the amount's sign as `sign` says.
    void ApplyPairs(const std::vector<std::string>& words, int sign);

    KeyedList<PointItem> m_colPointItems;
};

}  // namespace pellavan

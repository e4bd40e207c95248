#pragma once
#include <string>

namespace pellavan {

// A patient's next state of progress: "default" gives "better1", "better3" gives "better4"; any other
// name (and a "better" without a plain number after it) comes back unchanged.
std::string IncrementStateName(const std::string& state);

}  // namespace pellavan

#pragma once
#include <string>

#include "engine/variable.h"

namespace pellavan {

// Whether an action text matches a branch pattern. Without "*" the two must be equal (case ignored).
// With "*", P is the pattern minus its first "*" and only the first occurrence of P in the value counts:
// "*P" holds when that occurrence ends the value, any other place of the star when it begins the value.
bool PatternMatches(const std::string& value, const std::string& pattern);

// A branch condition "<variable> <comparison word> <pattern>". The comparison word is never looked at.
// A condition without a pattern, or on a variable the run does not have, does not hold.
bool ConditionHolds(const std::string& condition, const ScriptVariables& variables);

}  // namespace pellavan

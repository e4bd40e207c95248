#pragma once
#include <string>

#include "text/keyed_list.h"

namespace pellavan {

// A named value a script can test. The engine only ever hands a script one: "action", a string.
struct variable {
    std::string m_strName;
    std::string m_strType;
    std::string m_pValue;
};

// The variables of one script run, keyed by m_strName (without regard to case).
using ScriptVariables = KeyedList<variable>;

// The one variable a script sees: action = the action text of the event ("nothing" for a named run).
inline ScriptVariables ActionVariables(const std::string& actionText) {
    ScriptVariables variables;
    variables.Add("action", variable{"action", "string", actionText});
    return variables;
}

}  // namespace pellavan

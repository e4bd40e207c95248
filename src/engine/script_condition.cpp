/*
 * Evaluates branch conditions by matching a variable's value against a one-star pattern.
 */
#include "engine/script_condition.h"

#include "platform/text_compare.h"
#include "text/string_functions.h"

namespace pellavan {

bool PatternMatches(const std::string& value, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return EqualsIgnoreCase(value, pattern);
    std::string part = pattern;
    // Only the first star is taken out; a later one stays in as text to find.
    part.erase(star, 1);
    const size_t at = FindIgnoreCase(value, part);
    if (at == std::string::npos) return false;
    // Pattern "*ow" on "wowow": P = "ow" is first found at 1, and 1 + 2 is not 5, so this is false
    // even though the value ends in "ow".
    if (star == 0) return at + part.size() == value.size();
    return at == 0;
}

bool ConditionHolds(const std::string& condition, const ScriptVariables& variables) {
    const auto words = SplitWords(condition, " ");
    if (words.size() < 3) return false;
    const variable* named = variables.Find(words[0]);
    if (!named) return false;
    return PatternMatches(named->m_pValue, words[2]);
}

}  // namespace pellavan

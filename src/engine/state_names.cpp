/*
 * Advances a patient's progress state name by one step.
 */
#include "engine/state_names.h"

#include <charconv>

#include "text/string_functions.h"

namespace pellavan {

std::string IncrementStateName(const std::string& state) {
    if (EqualsIgnoreCase(state, "default")) return "better1";
    if (!ContainsIgnoreCase(state, "better")) return state;
    const std::string rest = SF_remove(state, "better");
    long long number = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // A sign, trailing text, an out-of-range number or no digits at all return the name unchanged,
    // so "better2a" stays as it is.
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || number < 0) return state;
    return "better" + std::to_string(number + 1);
}

}  // namespace pellavan

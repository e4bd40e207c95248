/*
 * Turns a field's text into a bounded 16-bit value. When the rounded number falls outside the
 * field's range it warns through the DataPlace, then either drops the entry or clamps the value to
 * the nearer end.
 */
#include "text/number_field.h"

#include <cmath>

#include "text/string_functions.h"

namespace pellavan {

namespace {
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

// Worked example with lo 0, hi 10, offset 0: text " 12.5" rounds to 12 (halves to even), which is
// above hi, so a field without `skipped` warns "... taken as 10" and returns 10.
std::optional<int16_t> NumberField::Read(const DataPlace& place, const std::string& text) const {
    const double number = LeadingNumber(text) + offset;
    const bool finite = std::isfinite(number);
    const long long rounded = NearestEven(number);
    if (finite && rounded >= lo && rounded <= hi) return static_cast<int16_t>(rounded);
    // A non-finite sum has no usable rounded value, so its sign picks the end: minus infinity
    // takes lo, while plus infinity and NaN take hi.
    const bool below = finite ? rounded < lo : number < 0;
    // The range is shown as the numbers are written, with the offset taken back out.
    const std::string range = std::to_string(lo - offset) + " to " + std::to_string(hi - offset);
    const std::string said = std::string(name) + " '" + Trimmed(text) + "' is outside " + range;
    if (skipped) {
        place.Warn(said + "; the " + skipped + " is skipped");
        return std::nullopt;
    }
    const int16_t taken = below ? lo : hi;
    place.Warn(said + "; taken as " + std::to_string(taken - offset));
    return taken;
}

}  // namespace pellavan

/*
 * Keeps named point totals for scripts. HandleMessage splits a message at underscores and handles
 * "addclass", "addpoints" and "removepoints"; every other message goes to the inner object.
 * DecimalAmount parses each amount, ApplyPairs gives it its sign, and AddToClass adds it,
 * saturating each total to 16 bits. Report lists the totals.
 */
#include "games/arcade/point_system_object.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/engine_context.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// A whole decimal integer with an optional sign, saturated at the range of long long; nothing otherwise.
std::optional<long long> DecimalAmount(const std::string& word) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // A leading '+' is skipped, since from_chars takes only '-'.
    if (first != last && *first == '+') ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole word must be the number: "12a" gives nothing, and so does an empty word.
    if (end != last || first == last) return std::nullopt;
    // A number too large for long long gives the bound on its sign's side, -65536 or 65534.
    if (error == std::errc::result_out_of_range) return word[0] == '-' ? 2 * INT16_MIN : 2 * INT16_MAX;
    if (error != std::errc()) return std::nullopt;
    // Values are held to twice the 16-bit range, -65536 to 65534.
    return std::clamp<long long>(value, 2 * INT16_MIN, 2 * INT16_MAX);
}
}  // namespace

void PointSystemObject::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                      bool& isValid) {
    // E.g. "addpoints_score_10_bonus_-3" splits into "addpoints", "score", "10", "bonus" and "-3".
    const auto words = SplitWords(message, "_");
    const std::string first = words.empty() ? "" : words[0];
    if (EqualsIgnoreCase(first, "addclass")) {
        // The class is made with 0 points only when its name is not yet a key.
        if (words.size() >= 2 && !m_colPointItems.Contains(words[1])) {
            m_colPointItems.Add(words[1], PointItem{words[1], 0});
        }
    } else if (EqualsIgnoreCase(first, "addpoints")) {
        ApplyPairs(words, 1);
    } else if (EqualsIgnoreCase(first, "removepoints")) {
        ApplyPairs(words, -1);
    } else {
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
}

void PointSystemObject::ApplyPairs(const std::vector<std::string>& words, int sign) {
    // Pairs start at word 1; an odd last word with no amount is skipped.
    for (size_t i = 1; i + 1 < words.size(); i += 2) {
        const auto amount = DecimalAmount(words[i + 1]);
        if (!amount) {
            WarnData(inner_->Context(), "point system " + ObjectName(),
                     "the amount '" + words[i + 1] + "' for '" + words[i] + "' is not a number; ignored");
            continue;
        }
        // For removepoints, sign is -1, so 5 becomes -5.
        AddToClass(words[i], sign * *amount);
    }
}

void PointSystemObject::AddToClass(const std::string& className, long long amount) {
    bool found = false;
    // Every entry whose name matches, ignoring case, is changed.
    for (auto& entry : m_colPointItems.Entries()) {
        if (!EqualsIgnoreCase(entry.value.m_strPointClassName, className)) continue;
        // E.g. 32760 plus 20 saturates to 32767.
        entry.value.m_nPoints = SaturateInt16(entry.value.m_nPoints + amount);
        found = true;
    }
    if (!found) m_colPointItems.Add(className, PointItem{className, SaturateInt16(amount)});
}

ObjectReport PointSystemObject::Report() const {
    ObjectReport report = inner_->Report();
    std::string points;
    for (const auto& entry : m_colPointItems.Entries()) {
        if (!points.empty()) points += ",";
        points += entry.value.m_strPointClassName + ":" + std::to_string(entry.value.m_nPoints);
    }
    // E.g. " points=score:10,bonus:-3", or " points=-" when there are no classes.
    report.extras += " points=" + (points.empty() ? std::string("-") : points);
    return report;
}

}  // namespace pellavan

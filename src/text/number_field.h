#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "text/log_sink.h"

namespace pellavan {

// A whole-number field of a data file and the values the game can use. A value outside [lo, hi] is warned
// about at its file and line; a field that names the entry it belongs to (`skipped`) then gives nothing, so
// the caller drops that entry, and any other field takes the nearer end of its range.
struct NumberField {
    const char* name;
    int16_t lo = INT16_MIN;
    int16_t hi = INT16_MAX;
    const char* skipped = nullptr;
    // Added to the written number before it is rounded (a position kept relative to a board's origin); the
    // range applies to the sum, the warning speaks of the number as written.
    int offset = 0;

    // The field's value from `text` by the data files' rule: the leading number, rounded halves to even.
    std::optional<int16_t> Read(const DataPlace& place, const std::string& text) const;
};

}  // namespace pellavan

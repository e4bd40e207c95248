#pragma once

namespace pellavan {

// What a parent has turned on so that every child can play: captions of spoken lines, keyboard (and
// switch) access with a highlight, and one-switch scanning that moves the highlight by itself.
struct AccessSettings {
    static constexpr int kFastestScan = 1;
    static constexpr int kSlowestScan = 5;

    bool captions = false;
    bool keys = false;
    bool scan = false;
    int scanSeconds = 2;

    // Scanning moves the highlight, so it needs it.
    bool Highlight() const { return keys || scan; }
};

}  // namespace pellavan

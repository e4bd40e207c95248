#include "platform/platform_warnings.h"

#include <cstdio>

namespace pellavan {

namespace {
PlatformWarningHandler& Handler() {
    static PlatformWarningHandler handler;
    return handler;
}
}  // namespace

void SetPlatformWarningHandler(PlatformWarningHandler handler) {
    Handler() = std::move(handler);
}

void PlatformWarning(const std::string& text) {
    if (Handler()) {
        Handler()(text);
    } else {
        std::fprintf(stderr, "pellavan: %s\n", text.c_str());
    }
}

}  // namespace pellavan

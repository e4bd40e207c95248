/*
 * Sends every platform warning to the one handler set for the process. With none set, it goes to
 * standard error, prefixed with "pellavan:" and the file name when there is one.
 */
#include "platform/platform_warnings.h"

#include <cstdio>

namespace pellavan {

namespace {
// A function-local static, so the handler exists when first reached, whatever order static objects
// are built in.
PlatformWarningHandler& Handler() {
    static PlatformWarningHandler handler;
    return handler;
}
}  // namespace

void SetPlatformWarningHandler(PlatformWarningHandler handler) {
    Handler() = std::move(handler);
}

void PlatformWarning(const std::string& text) {
    PlatformFileWarning({}, text);
}

void PlatformFileWarning(const std::string& file, const std::string& text) {
    if (Handler()) {
        Handler()(file, text);
    } else if (file.empty()) {
        std::fprintf(stderr, "pellavan: %s\n", text.c_str());
    } else {
        std::fprintf(stderr, "pellavan: %s: %s\n", file.c_str(), text.c_str());
    }
}

}  // namespace pellavan

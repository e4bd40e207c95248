#pragma once
#include <functional>
#include <string>

namespace pellavan {

// The platform's own warnings (a window that cannot open, a font that is missing). The platform is one per
// process, like the display it talks to, so its warnings have one handler: the running game's log, or
// standard error while no game has set one. A warning about one file names it in `file` ("" for none).
using PlatformWarningHandler = std::function<void(const std::string& file, const std::string& text)>;
void SetPlatformWarningHandler(PlatformWarningHandler handler);
void PlatformWarning(const std::string& text);
void PlatformFileWarning(const std::string& file, const std::string& text);

}  // namespace pellavan

/*
 * Builds one game's services in member order (timers, file layer, random source, then the context
 * over them) and routes platform warnings into the context's log while the services live.
 */
#include "shell/game_services.h"

#include "platform/platform_warnings.h"

namespace pellavan {

GameServices::GameServices(System& system, const Clock& clock, uint64_t seed, const std::string& gamePath,
                           FileSystem* files_)
    : timers(clock),
      files(files_ ? *files_ : ownFiles),
      random(seed),
      context(system, clock, timers, files, random) {
    context.GamePath = gamePath;
    // The file layer is confined to the game folder as soon as the path is set.
    files.KeepWithin(gamePath);
    SetPlatformWarningHandler([this](const std::string& file, const std::string& text) {
        file.empty() ? context.log.Diagnostic(text) : context.log.Warn(file, 0, text);
    });
}

GameServices::~GameServices() {
    // The handler captures this object, so it is cleared before the members it logs to are
    // destroyed.
    SetPlatformWarningHandler(nullptr);
}

}  // namespace pellavan

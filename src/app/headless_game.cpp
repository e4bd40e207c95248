#include "app/headless_game.h"

#include "media/graphics/device/graphics_devices.h"

namespace pellavan {

HeadlessGame::HeadlessGame(std::ostream& out, const std::string& gamePath, FileSystem& fileSystem, uint64_t seed)
    : system(out), files(fileSystem), random(seed) {
    context.GamePath = gamePath;
    context.audio = &sound.Engine();
    context.MakeBackEnd = CreateBackEnd;
}

}  // namespace pellavan

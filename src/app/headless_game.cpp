/*
 * Builds a complete game without a window. The two public constructors forward to a private one:
 * the first gives no file system and the second gives the caller's. The context's audio and the
 * system beep both go to the virtual sound service.
 */
#include "app/headless_game.h"

#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/device/photo_decoder.h"

namespace pellavan {

HeadlessGame::HeadlessGame(std::ostream& out, const std::string& gamePath, uint64_t seed)
    : HeadlessGame(out, gamePath, nullptr, seed) {}

HeadlessGame::HeadlessGame(std::ostream& out, const std::string& gamePath, FileSystem& fileSystem,
                           uint64_t seed)
    : HeadlessGame(out, gamePath, &fileSystem, seed) {}

HeadlessGame::HeadlessGame(std::ostream& out, const std::string& gamePath, FileSystem* fileSystem,
                           uint64_t seed)
    : system(out), services(system, clock, seed, gamePath, fileSystem) {
    context.audio = &sound.Engine();
    system.SetBeepSound([this] { sound.Beep(); });
    context.MakeBackEnd = CreateBackEnd;
    context.LoadPhoto = LoadPhotoFile;
}

}  // namespace pellavan

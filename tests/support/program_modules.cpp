#include "platform/program_module.h"

namespace {

// The tests' own program lies outside the game folder; the modules are built beside the game's program.
const bool kModulesBesideTheGame = (pellavan::SetProgramModuleFolder(PELLAVAN_GAME_DIR), true);

}  // namespace

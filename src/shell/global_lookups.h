#pragma once
#include <memory>
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class GameContext;
class ScriptState;
struct PictureReference;

// Look-ups in the global registries; an unregistered name (or a registry not made yet) gives nothing.
GameObjectPtr GetGlobalObject(GameContext& context, const std::string& name);
std::shared_ptr<SoundState> GetGlobalSoundState(GameContext& context, const std::string& name);
std::shared_ptr<ScriptState> GetGlobalScriptState(GameContext& context, const std::string& name);
std::shared_ptr<PictureReference> GetGlobalPicture(GameContext& context, const std::string& name);
// While the globals are being released at shutdown, no object counts as global.
bool IsGlobalObject(GameContext& context, const std::string& name);

}  // namespace pellavan

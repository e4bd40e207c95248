#pragma once
#include <memory>
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class EngineContext;
class ScriptState;
struct PictureReference;

// Look-ups in the global registries; an unregistered name (or a registry not made yet) gives nothing.
GameObjectPtr GetGlobalObject(EngineContext& context, const std::string& name);
std::shared_ptr<SoundState> GetGlobalSoundState(EngineContext& context, const std::string& name);
std::shared_ptr<ScriptState> GetGlobalScriptState(EngineContext& context, const std::string& name);
std::shared_ptr<PictureReference> GetGlobalPicture(EngineContext& context, const std::string& name);
// While the globals are being released at shutdown, no object counts as global.
bool IsGlobalObject(EngineContext& context, const std::string& name);

}  // namespace pellavan

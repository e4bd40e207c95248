/*
 * Looks up names in the engine context's optional keyed registries of global objects, sound
 * states, script states and pictures, each getter handing back the stored pointer; IsGlobalObject
 * also answers false while the context is releasing its globals.
 */
#include "engine/global_lookups.h"

#include "engine/engine_context.h"

namespace pellavan {

namespace {
// Both an absent registry and a name missing from it give a value-initialised T, which for these
// pointer types is an empty pointer.
template <class T>
T FindIn(const std::optional<KeyedList<T>>& list, const std::string& name) {
    if (!list) return T{};
    const T* found = list->Find(name);
    return found ? *found : T{};
}
}  // namespace

GameObjectPtr GetGlobalObject(EngineContext& context, const std::string& name) {
    return FindIn(context.GlobalObjects, name);
}

std::shared_ptr<SoundState> GetGlobalSoundState(EngineContext& context, const std::string& name) {
    return FindIn(context.GlobalSoundStates, name);
}

std::shared_ptr<ScriptState> GetGlobalScriptState(EngineContext& context, const std::string& name) {
    return FindIn(context.GlobalScriptStates, name);
}

std::shared_ptr<PictureReference> GetGlobalPicture(EngineContext& context, const std::string& name) {
    return FindIn(context.GlobalPictures, name);
}

bool IsGlobalObject(EngineContext& context, const std::string& name) {
    if (context.ReleasingGlobals || !context.GlobalObjects) return false;
    return context.GlobalObjects->Contains(name);
}

}  // namespace pellavan

#include "engine/engine_context.h"

#include "engine/game_object.h"
#include "engine/generic_game_object.h"
#include "engine/script_state.h"
#include "media/sound/sound_state.h"

namespace pellavan {

EngineContext::~EngineContext() {
    ReleaseRegistries();
}

void EngineContext::ReleaseRegistries() {
    // Objects reach back into the context while they go, so the lists go one by one, timers' list last.
    GlobalObjects.reset();
    GlobalSoundStates.reset();
    GlobalScriptStates.reset();
    GlobalPictures.reset();
    AnimationTimers.reset();
}

}  // namespace pellavan

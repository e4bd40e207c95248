#include "shell/game_context.h"

#include "engine/game_object.h"
#include "logic/game_logic_layer.h"
#include "shell/progress_window.h"
#include "shell/testing_object.h"

namespace pellavan {

GameContext::GameContext(System& system_, const Clock& clock_, TimerService& timers_, FileSystem& files_,
                         Random& random_)
    : system(system_), clock(clock_), timers(timers_), files(files_), random(random_) {}

GameContext::~GameContext() {
    // Objects reach back into the context while they go, so the lists go one by one, timers' list last.
    TheLogicLayer.reset();
    GlobalObjects.reset();
    GlobalSoundStates.reset();
    GlobalScriptStates.reset();
    GlobalPictures.reset();
    EventLog.reset();
    ProgressBar.reset();
    AnimationTimers.reset();
}

}  // namespace pellavan

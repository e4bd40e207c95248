#include "shell/game_context.h"

#include "engine/game_object.h"
#include "shell/object_factory.h"
#include "shell/progress_window.h"
#include "text/testing_object.h"

namespace pellavan {

GameContext::GameContext(System& system_, const Clock& clock_, TimerService& timers_, FileSystem& files_,
                         Random& random_)
    : LogicContext(system_, clock_, timers_, files_, random_) {
    MakeKind = [this](const std::string& typeWord) { return MakeObjectKind(*this, typeWord); };
    PictureLoaded = [this] {
        if (ProgressBar) ProgressBar->RegisterTick();
    };
}

GameContext::~GameContext() {
    // The start-up windows let go of their character first; the logic layer and the globals go before the
    // loading window they might still report to.
    Forms = FormRegistry();
    TheLogicLayer.reset();
    ReleaseRegistries();
    EventLog.reset();
    ProgressBar.reset();
}

}  // namespace pellavan

#pragma once
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "logic/game_logic_layer.h"
#include "shell/game_context.h"
#include "shell/game_screen.h"
#include "shell/start_game.h"

namespace pellavan {

// Where the message boxes of a benchmark run go; made before the game that prints into it.
struct DemoSink {
    std::ostringstream sink;
};

// The built demo game started headless on the named back-end ("directdraw", "direct3d"), as a run
// starts it.
struct DemoOnBackEnd : DemoSink, HeadlessGame {
    explicit DemoOnBackEnd(const std::string& backEnd) : HeadlessGame(sink, PELLAVAN_GAME_DIR) {
        context.GameRunningFlag = true;
        context.BackendOverride = backEnd;
        GameScreen(context).Load();
    }
    ~DemoOnBackEnd() {
        try {
            RunExitSteps(context);
        } catch (...) {
        }
    }
    DemoOnBackEnd(const DemoOnBackEnd&) = delete;
    DemoOnBackEnd& operator=(const DemoOnBackEnd&) = delete;

    // Goes to the screen and lets it settle for a second.
    void Show(const std::string& screen) {
        context.TheLogicLayer->Route("cs_" + screen);
        Wait(1000);
    }
};

}  // namespace pellavan

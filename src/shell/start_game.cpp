#include "shell/start_game.h"

#include "logic/game_logic_layer.h"
#include "media/graphics/picture_reference.h"
#include "platform/exit_signal.h"
#include "shell/game_context.h"
#include "shell/global_registries.h"
#include "shell/graphics_setup.h"
#include "shell/progress_window.h"
#include "shell/script_variants.h"
#include "text/game_files.h"
#include "text/testing_object.h"

namespace pellavan {

void WriteRunMarker(GameContext& context, bool running) {
    WriteGameTextFile(context, context.GamePath + "\\GameRunning.txt",
                      [&](TextStream& stream) { stream.WriteLine(running ? "On" : "Off"); });
}

void StartGame(GameContext& context, int32_t windowDC) {
    // 1. and 2.
    context.UseDirect3D = context.BackendOverride == "direct3d";
    if (!context.ProgressBar) context.ProgressBar = std::make_unique<ProgressWindow>(context);
    ProgressWindow& progress = *context.ProgressBar;
    progress.TurnOnProgressBar();
    progress.RegisterTick();
    // 3. The run marker says "running" until the orderly exit.
    WriteRunMarker(context, true);
    // 4. to 6. (GamePath was set to the game folder before the main window loaded.)
    context.DirectXMode = true;
    context.ReleasingGlobals = false;
    context.GameRunningFlag = true;
    // 7. The difficulty picks the variants of the difficulty-dependent scripts.
    context.NotEasy = !EqualsIgnoreCase(context.Difficulty, "Easy");
    SelectScriptVariants(context, !context.NotEasy);
    // 8. The event log, empty at every start.
    context.EventLog = std::make_unique<TestingObject>(context);
    context.EventLog->Initialize("general", "general.txt", nullptr, 10);
    // 9. The global lists.
    context.GlobalObjects.emplace();
    context.GlobalSoundStates.emplace();
    context.GlobalScriptStates.emplace();
    context.GlobalPictures.emplace();
    context.AnimationTimers.emplace();
    // 10.
    SetUpGraphics(context);
    // 11. Global sounds.
    LoadGlobalSoundStates(context);
    progress.RegisterTick();
    // 12. The logic layer must exist before global objects, which take it as their parent.
    context.TheLogicLayer = std::make_shared<GameLogicLayer>(context);
    // 13. to 16. Global scripts, pictures, game objects, hotspot objects.
    LoadGlobalScriptStates(context);
    progress.RegisterTick();
    LoadGlobalPictures(context, context.Graphics.get(), *context.GlobalPictures);
    progress.RegisterTick();
    LoadGlobalGameObjects(context, windowDC);
    progress.RegisterTick();
    LoadGlobalHotspotObjects(context, windowDC);
    // 17. and 18.
    progress.TurnOffProgressBar();
    context.TheLogicLayer->Initialize(windowDC);
    context.TheLogicLayer->TurnOn();
    // 19. The Direct3D device applies its render states again after the full-screen reset.
    if (context.UseDirect3D && context.Graphics) context.Graphics->ApplyRenderStates();
}

void RunExitSteps(GameContext& context) {
    // 1.
    WriteRunMarker(context, false);
    // 2.
    if (auto layer = context.TheLogicLayer) {
        layer->TurnOff();
        layer->Release();
    }
    context.TheLogicLayer.reset();
    // 3. With ReleasingGlobals set no object counts as global, so each is really released.
    context.ReleasingGlobals = true;
    if (context.GlobalObjects) {
        for (const auto& object : context.GlobalObjects->Snapshot()) object->Release(true);
    }
    context.ReleasingGlobals = false;
    // 4.
    context.GlobalObjects.reset();
    context.GlobalSoundStates.reset();
    context.GlobalScriptStates.reset();
    context.GlobalPictures.reset();
    context.AnimationTimers.reset();
    context.EventLog.reset();
    // 5. The process ends when the caller returns.
    ReleaseGraphics(context);
    context.GameRunningFlag = false;
}

}  // namespace pellavan

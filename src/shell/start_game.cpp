#include "shell/start_game.h"

#include "logic/game_logic_layer.h"
#include "media/graphics/picture_reference.h"
#include "shell/game_context.h"
#include "shell/global_registries.h"
#include "shell/graphics_setup.h"
#include "shell/progress_window.h"
#include "shell/script_variants.h"
#include "text/game_files.h"
#include "text/testing_object.h"
#include "ui/wizard/photo_wizard.h"

namespace pellavan {

void WriteRunMarker(GameContext& context, bool running) {
    WriteGameTextFile(context, context.GamePath + "\\GameRunning.txt",
                      [&](TextStream& stream) { stream.WriteLine(running ? "On" : "Off"); });
}

void RemoveUnfinishedWrites(GameContext& context) {
    for (const std::string& folder :
         {std::string(), std::string(kScriptsFolder), GetObjectDirectory(std::string(), kFacePicture)})
        context.files.RemoveUnfinishedWrites(context.GamePath + folder);
}

void StartGame(GameContext& context) {
    RemoveUnfinishedWrites(context);
    // The back-end choice and the loading window.
    context.UseDirect3D = context.BackendOverride == "direct3d";
    if (!context.ProgressBar) context.ProgressBar = std::make_unique<ProgressWindow>(context);
    ProgressWindow& progress = *context.ProgressBar;
    progress.TurnOnProgressBar();
    progress.RegisterTick();
    // The run marker says "running" until the orderly exit.
    WriteRunMarker(context, true);
    // (GamePath was set to the game folder before the main window loaded.)
    context.DirectXMode = true;
    context.ReleasingGlobals = false;
    context.GameRunningFlag = true;
    // The difficulty picks the variants of the difficulty-dependent scripts.
    context.NotEasy = !EqualsIgnoreCase(context.Difficulty, "Easy");
    SelectScriptVariants(context, !context.NotEasy);
    // The event log, empty at every start.
    context.EventLog = std::make_unique<TestingObject>(context);
    context.EventLog->Initialize("general", "general.txt", nullptr, 10);
    // The global lists.
    CreateGlobalRegistries(context);
    // The drawing back-end.
    SetUpGraphics(context);
    if (context.ExitRequested) return;  // no back-end could be set up
    // Global sounds, and the words of the spoken ones.
    LoadGlobalSoundStates(context);
    context.Captions.Load(context);
    progress.RegisterTick();
    // The logic layer must exist before global objects, which take it as their parent.
    context.TheLogicLayer = std::make_shared<GameLogicLayer>(context);
    // Global scripts, pictures, game objects, hotspot objects.
    LoadGlobalScriptStates(context);
    progress.RegisterTick();
    LoadGlobalPictures(context, context.Graphics.get(), *context.GlobalPictures);
    progress.RegisterTick();
    LoadGlobalGameObjects(context);
    progress.RegisterTick();
    LoadGlobalHotspotObjects(context);
    // The loading window goes and the logic layer starts.
    progress.TurnOffProgressBar();
    context.TheLogicLayer->Initialize();
    context.TheLogicLayer->TurnOn();
    // The quad device applies its render states again after the full-screen reset (the others have none).
    if (context.Graphics) context.Graphics->ApplyRenderStates();
}

void RunExitSteps(GameContext& context) {
    // The request is being carried out: the steps' own messages run.
    context.ExitRequested = false;
    // The run ended in order.
    WriteRunMarker(context, false);
    // The logic layer stops (it saves the game) and lets go of the screens.
    if (auto layer = context.TheLogicLayer) {
        layer->TurnOff();
        layer->Release();
    }
    context.TheLogicLayer.reset();
    // With ReleasingGlobals set no object counts as global, so each is really released.
    context.ReleasingGlobals = true;
    if (context.GlobalObjects) {
        for (const auto& object : context.GlobalObjects->Snapshot()) object->Release(true);
    }
    context.ReleasingGlobals = false;
    // The global registries go.
    context.GlobalObjects.reset();
    context.GlobalSoundStates.reset();
    context.GlobalScriptStates.reset();
    context.GlobalPictures.reset();
    context.AnimationTimers.reset();
    context.EventLog.reset();
    // The process ends when the caller returns.
    ReleaseGraphics(context);
    context.GameRunningFlag = false;
}

}  // namespace pellavan

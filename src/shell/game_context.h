#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "media/graphics/graphics_backend.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timer_service.h"
#include "shell/keyed_list.h"

namespace pellavan {

class GameLogicLayer;
class GameObject;
class GenericGameObject;
class TestingObject;
class SoundState;
class ScriptState;
class ProgressWindow;
class AudioEngine;

struct PictureReference;

// Everything the game keeps at module level, in one object, so a test can build, run and drop a whole game.
class GameContext {
  public:
    GameContext(System& system, const Clock& clock, TimerService& timers, FileSystem& files, Random& random);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    System& system;
    const Clock& clock;
    TimerService& timers;
    FileSystem& files;
    Random& random;
    AudioEngine* audio = nullptr;  // the sound service; without one every player stays silent and empty

    std::string GamePath;  // disk folder of the game, no trailing separator
    // Writing game files: off when the game folder cannot be written (the game plays without saving), and
    // the files whose failed write the player has been told of, so each is told once.
    bool GameFolderReadOnly = false;
    std::set<std::string> WriteFailuresShown;
    bool MainWindow = false;
    std::shared_ptr<GameLogicLayer> TheLogicLayer;
    std::unique_ptr<TestingObject> EventLog;
    std::optional<KeyedList<std::shared_ptr<GameObject>>> GlobalObjects;
    std::optional<KeyedList<std::shared_ptr<SoundState>>> GlobalSoundStates;
    std::optional<KeyedList<std::shared_ptr<ScriptState>>> GlobalScriptStates;
    std::optional<KeyedList<std::shared_ptr<PictureReference>>> GlobalPictures;
    std::optional<KeyedList<std::weak_ptr<GenericGameObject>>> AnimationTimers;
    bool ReleasingGlobals = false;
    bool GameRunningFlag = false;

    // Settings.
    std::string Difficulty = "normal";
    bool PersonalizeOn = false;
    bool SafeMode = false;
    bool NotEasy = true;

    // Graphics.
    bool UseDirect3D = false;
    bool DirectXMode = true;
    bool FullScreenMode = true;
    int16_t ColourDepth = 32;
    uint32_t TransparentColour = 0;
    std::string BackendOverride;  // "directdraw", "gdi", "direct3d" or empty
    std::string ActiveBackEnd;    // what SetUpGraphics chose
    BackEndFactory MakeBackEnd;                 // set by the app; empty in runs that never draw
    std::unique_ptr<GraphicsBackEnd> Graphics;  // the back-end SetUpGraphics set up, for the whole run

    std::unique_ptr<ProgressWindow> ProgressBar;
    // The seed of everything "seeded from the clock": the run's --seed when given, else the time now.
    std::optional<uint64_t> SeedOverride;
    uint64_t ClockSeed() const { return SeedOverride ? *SeedOverride : static_cast<uint64_t>(clock.NowMs()); }
    // Header files being loaded right now, outermost first: a child list naming one of them would never end.
    std::vector<std::string> LoadingHeaders;
};

}  // namespace pellavan

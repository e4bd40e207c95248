#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation_timers.h"
#include "engine/context_extensions.h"
#include "media/media_context.h"
#include "text/reading_places.h"

namespace pellavan {

class GameObject;
class GenericGameObject;
class SoundState;
class ScriptState;

// What the object engine keeps for the whole run: the global registries, the animation timers, the
// settings objects read, and the way to build an object of a type word.
class EngineContext : public MediaContext {
  public:
    using MediaContext::MediaContext;
    ~EngineContext();

    std::optional<KeyedList<std::shared_ptr<GameObject>>> GlobalObjects;
    std::optional<KeyedList<std::shared_ptr<SoundState>>> GlobalSoundStates;
    std::optional<KeyedList<std::shared_ptr<ScriptState>>> GlobalScriptStates;
    std::optional<AnimationTimerRegistry> AnimationTimers;
    bool ReleasingGlobals = false;
    bool GameRunningFlag = false;

    // Settings.
    std::string Difficulty = "normal";
    bool PersonalizeOn = false;
    bool SafeMode = false;
    bool NotEasy = true;

    // The kind for a type word, or nothing; the table of kinds is made where the game is assembled.
    std::function<std::shared_ptr<GameObject>(const std::string& typeWord)> MakeKind;
    // Header files being loaded right now, outermost first: a child list naming one of them would never end.
    std::vector<std::string> LoadingHeaders;
    // Told of each children line that places a global object: its name, the line and where it is. The
    // content checker compares the places that screens give one shared object.
    std::function<void(const std::string& name, const std::string& line, const FilePlace& place)>
        OnGlobalPlaced;
    // A sound statement's word that a game answers in its own way instead of the object's sounds: true when
    // it took the word. Set where the game is assembled.
    std::function<bool(GameObject& object, const std::string& sound)> TakeSoundWord;
    // What the games keep for the run, each in a type of its own.
    ContextExtensions Extensions;

  protected:
    // Drops the registries and the animation timers in the order their objects need.
    void ReleaseRegistries();
};

}  // namespace pellavan

#pragma once
#include <string>

namespace pellavan {

// One named state of an object: the names of its sound, animation and script ("nothing" for none,
// "unchanged" to leave the sound or animation alone, "terminate" to stop animating on the frame shown).
class ObjState {
  public:
    std::string Name;
    std::string SoundState;
    std::string AnimationState;
    std::string ScriptState;
};

}  // namespace pellavan

/*
 * Wraps the role-model patient object as the start window's character, passing size, drawing and
 * turning off to the object. Loading makes fresh animation timers before building the object from
 * its header, with no parent. The object is turned on as soon as it is built.
 */
#include "shell/role_model_character.h"

#include "engine/engine_context.h"
#include "engine/game_object.h"
#include "engine/object_creation.h"

namespace pellavan {

namespace {

// The character as a game object of its own, drawn outside any screen.
class RoleModelCharacter : public StartCharacter {
  public:
    explicit RoleModelCharacter(GameObjectPtr object) : object_(std::move(object)) {}

    int Width() const override { return object_->width(); }
    int Height() const override { return object_->height(); }
    void Draw() override { object_->Refresh(0, 0); }
    void TurnOff() override {
        object_->TurnOff();
        object_->Release(true);
    }

  private:
    GameObjectPtr object_;
};

}  // namespace

std::unique_ptr<StartCharacter> LoadRoleModelCharacter(EngineContext& context) {
    context.AnimationTimers.emplace();
    GameObjectPtr object =
        CreateGameObject(context, context.GamePath + "\\Info\\rolemodel\\patientobj.txt", ParentRef{});
    if (object) object->TurnOn();
    // The running flag is set even when no object was built, so the game counts as running either
    // way.
    context.GameRunningFlag = true;
    // A header that builds nothing gives no character.
    if (!object) return nullptr;
    return std::make_unique<RoleModelCharacter>(std::move(object));
}

}  // namespace pellavan

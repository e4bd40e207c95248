#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/message_receiver.h"
#include "engine/object_extensions.h"
#include "media/sound/player_owner.h"
#include "text/keyed_list.h"

namespace pellavan {

class GameObject;
class MessageReceiver;
class ObjState;
class SoundState;
class AnimationState;
struct AnimationFrame;
class DShowObj;
class BitmapObject;
class GameObjectMemento;
class TextureRef;
class DrawingSurfaceRef;

using GameObjectPtr = std::shared_ptr<GameObject>;
using ChildList = KeyedList<GameObjectPtr>;

// An object's parent: another object or the game-logic layer, both held weakly so that a global object
// outliving the screen that turned it on never holds a dangling parent. An expired parent is no parent.
struct ParentRef {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<MessageReceiver> logic;  // the logic layer, for an object at the top

    static ParentRef Of(const GameObjectPtr& parent) { return ParentRef{parent, {}}; }
    static ParentRef Of(const std::shared_ptr<MessageReceiver>& layer) { return ParentRef{{}, layer}; }
    bool Empty() const { return object.expired() && logic.expired(); }
};

// The header lines that name the data file and the children file.
inline constexpr int kHeaderDataLine = 7;
inline constexpr int kHeaderChildrenLine = 8;

// Arguments of LoadObject; width and height come back holding the size the object took.
struct LoadRequest {
    std::string objType;
    std::string objName;
    std::string dataFileName;
    int16_t depth = 0;
    ParentRef parent;
    int16_t width = 0;
    int16_t height = 0;
    std::string childrenFile;  // resolved children-file reference, or "nothing"
    std::weak_ptr<GameObject> derivedObject;
    std::string preferences;
    std::string preferencesFile;  // where the preferences were read, for data warnings
    int preferencesLine = 0;
};

// What the automation's `dump` shows of an object; kinds may add key=value pairs of their own.
struct ObjectReport {
    std::string anim;
    std::string frames;  // names of the frames shown now, comma-separated
    std::string sound;
    bool playing = false;
    std::string extras;                // " key=value ..." appended after the fixed fields
    std::vector<GameObjectPtr> after;  // objects the kind holds besides its children, listed after them
};

// The interface every object of the game presents, members in their slot order.
class GameObject : public ScriptTarget, public PlayerOwner {
  public:
    virtual ~GameObject() = default;

    // What the layers above keep on this object.
    virtual ObjectExtensions& Extensions() = 0;
    virtual const ObjectExtensions& Extensions() const = 0;
    std::shared_ptr<DShowObj> GetDShowObj() override = 0;
    virtual ChildList& Children() = 0;
    virtual void SetChildren(const ChildList& children) = 0;
    virtual std::shared_ptr<TextureRef> DirectDrawingSurface() const = 0;
    virtual std::string CurrentState() const = 0;
    virtual ParentRef Parent() const = 0;
    virtual void SetParent(const ParentRef& parent) = 0;
    virtual int32_t CurrentTextureYCoord() const = 0;
    virtual void SetCurrentTextureYCoord(int32_t value) = 0;
    virtual int32_t CurrentTextureXCoord() const = 0;
    virtual void SetCurrentTextureXCoord(int32_t value) = 0;
    virtual uint32_t TimerID() const = 0;
    virtual void SetTimerID(uint32_t id) = 0;
    virtual void AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) = 0;
    virtual std::shared_ptr<DrawingSurfaceRef> picture() const = 0;
    virtual int32_t PictureHandle() const = 0;
    virtual void SetPictureHandle(int32_t handle) = 0;
    virtual void SetPictureName(const std::string& name) = 0;
    virtual std::string PictureName() const = 0;
    virtual void SetObjectName(const std::string& name) = 0;
    virtual std::string ObjectName() const = 0;
    virtual void SetObjectType(const std::string& type) = 0;
    virtual std::string ObjectType() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void SetObjectOn(bool on) = 0;
    virtual bool ObjectOn() const = 0;
    virtual void xval(int16_t x) = 0;
    virtual int16_t xpos() const = 0;
    virtual void yval(int16_t y) = 0;
    virtual int16_t ypos() const = 0;
    virtual void heightVal(int16_t h) = 0;
    virtual int16_t height() const = 0;
    virtual int16_t width() const = 0;
    virtual void WidthValue(int16_t w) = 0;
    virtual bool AreWeOnTheObject(int16_t X, int16_t Y) = 0;
    virtual std::string ProcessState(const std::string& state) = 0;
    virtual std::shared_ptr<ObjState> QueryObjState(const std::string& state) = 0;
    virtual std::shared_ptr<SoundState> QuerySoundState(const std::string& state) = 0;
    virtual std::shared_ptr<AnimationState> QueryAnimationState(const std::string& state) = 0;
    virtual std::shared_ptr<AnimationFrame> QueryFrameState(const std::string& state) = 0;
    virtual std::string PeekCurrentState(int16_t X, int16_t Y, const std::string& action) = 0;
    virtual void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) = 0;
    virtual void LoadObject(LoadRequest& request) = 0;
    virtual void Refresh(int16_t offsetX, int16_t offsetY) = 0;
    virtual void RefreshDirectXDD(int16_t offsetX, int16_t offsetY) = 0;
    virtual void RefreshDirectX(int16_t offsetX, int16_t offsetY) = 0;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    virtual std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string& framename) = 0;
    virtual void AddChildObject(const GameObjectPtr& newObject) = 0;
    virtual void UpdateAnimationState() = 0;
    virtual void NotifyChild(const std::string& message, const std::string& className) = 0;
    virtual void NotifyParent(std::string& message, bool verifyMode, bool& isValid) = 0;
    virtual void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                               bool& isValid) = 0;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override = 0;
    virtual std::string LoadCurrentDirectory(const std::string& fileName) = 0;
    virtual void Release(bool finalRelease) = 0;
    virtual void RemoveChild(const std::string& Name) = 0;
    virtual void LoadChildrenObjects(const std::string& fileName) = 0;
    virtual void GetObjHeader(const std::string& savedFile) = 0;
    virtual void CreateMemento(GameObjectMemento& memento) = 0;
    virtual void LoadMemento(GameObjectMemento& memento) = 0;
    virtual void Verify() = 0;

    // Not a slot of the interface: the headless tester's view of the object.
    virtual ObjectReport Report() const = 0;
};

}  // namespace pellavan

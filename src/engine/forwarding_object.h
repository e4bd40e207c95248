/*
 * Wraps one GenericGameObject, made by the constructor from the same context, behind the
 * GameObject interface and passes each call straight to inner_, returning what it returns. A
 * kind's override acts only on calls that come through the wrapper; a call made through inner_
 * dispatches on the generic object. Getters reach fields that the generic code changes while
 * animating, so values read through the wrapper can change between calls.
 */
#pragma once
#include <memory>

#include "engine/generic_game_object.h"

namespace pellavan {

// The wrapper every object kind is built on: it owns one GenericGameObject for its whole life and forwards
// every member to it. A kind overrides only the members where it behaves differently.
// Release always forwards with finalRelease false: at shutdown no object counts as global, so the generic
// object is freed all the same.
class ForwardingObject : public GameObject {
  public:
    // inner_ is set here and every forwarder dereferences it without checking, so a kind that
    // replaces it has to keep it non-null.
    explicit ForwardingObject(EngineContext& context)
        : inner_(std::make_shared<GenericGameObject>(context)) {}
    // Destroying the wrapper drops only its share of the generic object; anyone holding a copy of
    // Inner() keeps that object alive.
    ~ForwardingObject() override = default;

    // Both overloads return the generic object's set by reference, so an extension made through
    // the wrapper is the one the generic code finds.
    ObjectExtensions& Extensions() override { return inner_->Extensions(); }
    const ObjectExtensions& Extensions() const override { return inner_->Extensions(); }
    std::shared_ptr<DShowObj> GetDShowObj() override { return inner_->GetDShowObj(); }
    // A reference into the generic object's own list, so editing it changes that object's
    // children.
    ChildList& Children() override { return inner_->Children(); }
    void SetChildren(const ChildList& children) override { inner_->SetChildren(children); }
    std::shared_ptr<TextureRef> DirectDrawingSurface() const override {
        return inner_->DirectDrawingSurface();
    }
    std::string CurrentState() const override { return inner_->CurrentState(); }
    ParentRef Parent() const override { return inner_->Parent(); }
    void SetParent(const ParentRef& parent) override { inner_->SetParent(parent); }
    // Each animation step overwrites the texture coordinates from the leading frame, so a value
    // set here lasts only until the next step.
    int32_t CurrentTextureYCoord() const override { return inner_->CurrentTextureYCoord(); }
    void SetCurrentTextureYCoord(int32_t value) override { inner_->SetCurrentTextureYCoord(value); }
    int32_t CurrentTextureXCoord() const override { return inner_->CurrentTextureXCoord(); }
    void SetCurrentTextureXCoord(int32_t value) override { inner_->SetCurrentTextureXCoord(value); }
    // The id lives on the generic object; StartAnimation stores 0 for an animation of fewer than
    // two frames.
    uint32_t TimerID() const override { return inner_->TimerID(); }
    void SetTimerID(uint32_t id) override { inner_->SetTimerID(id); }
    void AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) override {
        inner_->AddAnimationState(a, k);
    }
    std::shared_ptr<DrawingSurfaceRef> picture() const override { return inner_->picture(); }
    int32_t PictureHandle() const override { return inner_->PictureHandle(); }
    void SetPictureHandle(int32_t handle) override { inner_->SetPictureHandle(handle); }
    void SetPictureName(const std::string& name) override { inner_->SetPictureName(name); }
    std::string PictureName() const override { return inner_->PictureName(); }
    void SetObjectName(const std::string& name) override { inner_->SetObjectName(name); }
    std::string ObjectName() const override { return inner_->ObjectName(); }
    void SetObjectType(const std::string& type) override { inner_->SetObjectType(type); }
    std::string ObjectType() const override { return inner_->ObjectType(); }
    void SetVisible(bool visible) override { inner_->SetVisible(visible); }
    bool Visible() const override { return inner_->Visible(); }
    void SetObjectOn(bool on) override { inner_->SetObjectOn(on); }
    bool ObjectOn() const override { return inner_->ObjectOn(); }
    // Positions and sizes are int16_t; each animation step saturates the leading frame's values
    // into that range and sets them again.
    void xval(int16_t x) override { inner_->xval(x); }
    int16_t xpos() const override { return inner_->xpos(); }
    void yval(int16_t y) override { inner_->yval(y); }
    int16_t ypos() const override { return inner_->ypos(); }
    void heightVal(int16_t h) override { inner_->heightVal(h); }
    int16_t height() const override { return inner_->height(); }
    int16_t width() const override { return inner_->width(); }
    void WidthValue(int16_t w) override { inner_->WidthValue(w); }
    bool AreWeOnTheObject(int16_t X, int16_t Y) override { return inner_->AreWeOnTheObject(X, Y); }
    std::string ProcessState(const std::string& state) override { return inner_->ProcessState(state); }
    std::shared_ptr<ObjState> QueryObjState(const std::string& state) override {
        return inner_->QueryObjState(state);
    }
    std::shared_ptr<SoundState> QuerySoundState(const std::string& state) override {
        return inner_->QuerySoundState(state);
    }
    std::shared_ptr<AnimationState> QueryAnimationState(const std::string& state) override {
        return inner_->QueryAnimationState(state);
    }
    std::shared_ptr<AnimationFrame> QueryFrameState(const std::string& state) override {
        return inner_->QueryFrameState(state);
    }
    std::string PeekCurrentState(int16_t X, int16_t Y, const std::string& action) override {
        return inner_->PeekCurrentState(X, Y, action);
    }
    void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) override {
        inner_->UpdateGameObject(X, Y, action);
    }
    void LoadObject(LoadRequest& request) override { inner_->LoadObject(request); }
    // DrawObject picks among these three refreshes by the back-end's capabilities; each one draws
    // through the generic object.
    void Refresh(int16_t offsetX, int16_t offsetY) override { inner_->Refresh(offsetX, offsetY); }
    void RefreshDirectXDD(int16_t offsetX, int16_t offsetY) override {
        inner_->RefreshDirectXDD(offsetX, offsetY);
    }
    void RefreshDirectX(int16_t offsetX, int16_t offsetY) override {
        inner_->RefreshDirectX(offsetX, offsetY);
    }
    void TurnOn() override { inner_->TurnOn(); }
    void TurnOff() override { inner_->TurnOff(); }
    std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string& framename) override {
        return inner_->GetFrameAsObject(framename);
    }
    void AddChildObject(const GameObjectPtr& newObject) override { inner_->AddChildObject(newObject); }
    // Shows the running animation's current frames, moves the leading frame along any motion path,
    // sizes the object, then advances and ends the state when its frames or its sound are done.
    void UpdateAnimationState() override { inner_->UpdateAnimationState(); }
    void NotifyChild(const std::string& message, const std::string& className) override {
        inner_->NotifyChild(message, className);
    }
    void NotifyParent(std::string& message, bool verifyMode, bool& isValid) override {
        inner_->NotifyParent(message, verifyMode, isValid);
    }
    // The message is passed by non-const reference, so any change the generic object makes to it
    // reaches the caller; isValid comes back the same way.
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override {
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override {
        inner_->Interpret(statement, verifyMode, isValid);
    }
    std::string LoadCurrentDirectory(const std::string& fileName) override {
        return inner_->LoadCurrentDirectory(fileName);
    }
    void Release(bool /*finalRelease*/) override { inner_->Release(false); }
    void RemoveChild(const std::string& Name) override { inner_->RemoveChild(Name); }
    void LoadChildrenObjects(const std::string& fileName) override { inner_->LoadChildrenObjects(fileName); }
    void GetObjHeader(const std::string& savedFile) override { inner_->GetObjHeader(savedFile); }
    // Saving and loading act on the generic object alone; nothing the wrapper adds is written or
    // read here.
    void CreateMemento(GameObjectMemento& memento) override { inner_->CreateMemento(memento); }
    void LoadMemento(GameObjectMemento& memento) override { inner_->LoadMemento(memento); }
    void Verify() override { inner_->Verify(); }
    ObjectReport Report() const override { return inner_->Report(); }

    // The animation timer registry holds weak pointers of this type, so this is the pointer from
    // which a timer entry can be made.
    const std::shared_ptr<GenericGameObject>& Inner() const { return inner_; }

  protected:
    // Protected so a kind can reach the generic object directly.
    std::shared_ptr<GenericGameObject> inner_;
};

}  // namespace pellavan

/*
 * Carries the shared behaviour of every game object: passing input actions down the child tree,
 * turning objects on and off, holding and removing children, passing messages up and down,
 * releasing what an object holds, and stepping animation from a timer. Calls that a wrapping kind
 * may override go through Derived(), so they reach the wrapper, while messages name the sender
 * with shared_from_this(). Child loops walk a snapshot of the list, since the scripts they run may
 * change it. A timer tick does not hold the object: it looks it up by id in the context's
 * AnimationTimers registry.
 */
#include "engine/generic_game_object.h"

#include <algorithm>

#include "engine/animation_frame.h"
#include "engine/engine_context.h"
#include "engine/global_lookups.h"
#include "engine/obj_state.h"
#include "media/effects/particle_effect.h"
#include "media/sound/sound_state.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

GenericGameObject::GenericGameObject(EngineContext& context) : context_(context) {}

GenericGameObject::~GenericGameObject() {
    // A destroyed object must never be stepped again; everything else it holds goes with it.
    StopAnimationTimer();
}

// The wrapping kind while it is still alive; otherwise this object, so a call made through the
// result reaches any override.
GameObjectPtr GenericGameObject::Derived() {
    if (auto derived = m_ptrDerivedObject.lock()) return derived;
    return shared_from_this();
}

std::string GenericGameObject::CurrentState() const {
    return m_ptrCurrObjState ? m_ptrCurrObjState->Name : "";
}

void GenericGameObject::AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) {
    m_ptrAnimStates.Add(k, a);
}

std::shared_ptr<ObjState> GenericGameObject::QueryObjState(const std::string& state) {
    auto* found = m_ptrObjStates.Find(state);
    return found ? *found : nullptr;
}

std::shared_ptr<SoundState> GenericGameObject::QuerySoundState(const std::string& state) {
    auto* found = m_ptrSoundStates.Find(state);
    return found ? *found : nullptr;
}

std::shared_ptr<AnimationState> GenericGameObject::QueryAnimationState(const std::string& state) {
    auto* found = m_ptrAnimStates.Find(state);
    return found ? *found : nullptr;
}

std::shared_ptr<AnimationFrame> GenericGameObject::QueryFrameState(const std::string& state) {
    auto* found = m_ptrFrames.Find(state);
    return found ? *found : nullptr;
}

void GenericGameObject::UpdateGameObject(int16_t X, int16_t Y, const std::string& action) {
    // The action text: unchanged for an event without position, the region name in front on a hit,
    // "not" behind on a miss.
    std::string text;
    // X and Y of -1 mean an event without a position. An invisible object always takes the last
    // branch. With region "door" and action "click", a hit gives "doorclick" and a miss gives
    // "clicknot".
    if (X == -1 && Y == -1 && m_Visible) {
        text = action;
    } else if (m_Visible && Derived()->AreWeOnTheObject(X, Y)) {
        text = RegionLookup(X, Y) + action;
    } else {
        text = action + "not";
    }
    // Remember it and run the current state's script with it.
    m_strLastAction = text;
    RunCurrentScript(text);
    // Visible children get the original action at the point in their parent's coordinates.
    const int16_t childX = SaturateInt16(static_cast<long long>(X) - m_xpos);
    const int16_t childY = SaturateInt16(static_cast<long long>(Y) - m_ypos);
    for (const auto& child : m_Children.Snapshot()) {
        if (child->Visible()) child->UpdateGameObject(childX, childY, action);
    }
}

void GenericGameObject::StopPlayingSound() {
    if (auto sound = QuerySoundState(m_strPlayingSound)) sound->StopSound();
}

void GenericGameObject::TurnOn() {
    m_ObjectOn = true;
    // Entering the current state again starts its sound and animation now that the object runs.
    if (m_ptrCurrObjState) Derived()->ProcessState(CurrentState());
    const GameObjectPtr self = Derived();
    for (const auto& child : m_Children.Snapshot()) {
        // Each child turned on gets the wrapper as its parent, so its NotifyParent calls reach
        // this object.
        child->SetParent(ParentRef::Of(self));
        child->TurnOn();
    }
    m_bEffectsOn = false;
}

void GenericGameObject::TurnOff() {
    m_ObjectOn = false;
    StopAnimationTimer();
    if (!m_strPlayingSound.empty()) StopPlayingSound();
    m_strCurrAnimState.clear();
    // Returning to the first saved state undoes every temporary state that is still pending before
    // the list is emptied.
    if (!m_ptrReturnStates.empty()) {
        const std::string back = m_ptrReturnStates.front();
        Derived()->ProcessState(back);
        m_ptrReturnStates.clear();
    }
    for (const auto& child : m_Children.Snapshot()) child->TurnOff();
}

void GenericGameObject::AddChildObject(const GameObjectPtr& newObject) {
    // ChildNamed compares names ignoring case, so "Door" is turned away when a sibling is called
    // "door". A null object is ignored.
    if (!newObject || ChildNamed(newObject->ObjectName())) return;  // a sibling already has that name
    if (!CanHold(newObject) || !m_Children.Add(newObject->ObjectName(), newObject)) return;
    // A child added to a running object starts at once. One added to a stopped object starts when
    // this object is turned on.
    if (m_ObjectOn) newObject->TurnOn();
}

GameObjectPtr GenericGameObject::ChildNamed(const std::string& name) const {
    for (const auto& entry : m_Children.Entries()) {
        if (entry.value && EqualsIgnoreCase(entry.value->ObjectName(), name)) return entry.value;
    }
    return nullptr;
}

namespace {
// True when `target` is `object` or lies anywhere below it.
bool Holds(GameObject& object, const GameObject* target) {
    if (&object == target) return true;
    for (const auto& child : object.Children().Snapshot()) {
        if (child && Holds(*child, target)) return true;
    }
    return false;
}
}  // namespace

bool GenericGameObject::CanHold(const GameObjectPtr& candidate) {
    // If A holds B and B is asked to hold A, Holds(A, B) is true and the add is refused, because
    // the tree would otherwise loop forever.
    if (!Holds(*candidate, Derived().get())) return true;
    WarnData(context_, "object " + candidate->ObjectName(),
             "not added to '" + m_ObjectName + "': it would become a child of itself");
    return false;
}

void GenericGameObject::NotifyChild(const std::string& message, const std::string& className) {
    const GameObjectPtr self = shared_from_this();
    for (const auto& child : m_Children.Snapshot()) {
        if (!EqualsIgnoreCase(child->ObjectType(), className)) continue;
        // Each child gets its own copy of the message, so a child that changes it cannot alter
        // what the next child sees. The validity result is dropped.
        std::string text = message;
        bool isValid = false;
        child->HandleMessage(text, self, false, isValid);
    }
}

void GenericGameObject::NotifyParent(std::string& message, bool verifyMode, bool& isValid) {
    const GameObjectPtr self = shared_from_this();
    // When both parents are alive, the logic layer takes the message and the parent object does
    // not.
    if (auto layer = m_Parent.logic.lock()) {
        layer->HandleMessage(message, self, verifyMode, isValid);
    } else if (auto parent = m_Parent.object.lock()) {
        parent->HandleMessage(message, self, verifyMode, isValid);
    }
}

void GenericGameObject::Release(bool finalRelease) {
    // A global object survives every release but the final one, so the next screen finds it whole.
    if (!finalRelease && IsGlobalObject(context_, m_ObjectName)) return;
    // Children are released as non-final, so a global child keeps its state even when this object
    // is finally released.
    for (const auto& child : m_Children.Snapshot()) child->Release(false);
    m_Children.Clear();
    m_Parent = {};
    m_ptrCurrObjState.reset();
    m_ptrObjStates.Clear();
    m_ptrSoundStates.Clear();
    m_ptrAnimStates.Clear();
    m_ptrFrames.Clear();
    m_ptrCurrFrames.clear();
    m_ptrFirstFrame.reset();
    m_ptrFrameRegions.Clear();
    m_ptrScriptStates.Clear();
    m_ptrReturnStates.clear();
    m_ptrDerivedObject.reset();
    m_ptrDShowObj.reset();
    m_DirectDrawingSurface.reset();
    m_PictureHandle = 0;
    m_picture = ObjectPicture();
    m_ptrEffects.clear();
    m_Extensions.Clear();
}

bool GenericGameObject::ChecksOnly(bool verifyMode) const {
    return verifyMode && context_.CheckingContent;
}

void GenericGameObject::RemoveChild(const std::string& Name) {
    const GameObjectPtr removed = ChildNamed(Name);
    if (!removed) return;
    removed->TurnOff();
    // Turning off may run scripts that change the list, so the child is found again by identity.
    auto& entries = m_Children.Entries();
    const auto at =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.value == removed; });
    if (at != entries.end()) entries.erase(at);
}

ObjectReport GenericGameObject::Report() const {
    ObjectReport report;
    report.anim = m_strCurrAnimState;
    for (const auto& frame : m_ptrCurrFrames) {
        if (!report.frames.empty()) report.frames += ",";
        report.frames += frame->Name;
    }
    report.sound = m_strPlayingSound;
    // The flag stays false when no sound state has the playing name, for example when it is empty.
    if (auto* sound = m_ptrSoundStates.Find(m_strPlayingSound)) report.playing = (*sound)->Audible();
    if (!m_ptrEffects.empty()) report.extras += " effects=" + EffectNames(m_ptrEffects);
    return report;
}

void GenericGameObject::StartAnimationTimer(int64_t intervalMs) {
    // Stopping first keeps at most one timer per object.
    StopAnimationTimer();
    EngineContext& context = context_;
    // The callback captures only the context. It reaches the object through the registry, never
    // through this.
    m_TimerID =
        context.timers.Start(intervalMs, [&context](uint32_t id) { AnimationTimerProc(context, id); });
    // The registry holds the object weakly, so a running timer never keeps it alive.
    if (context.AnimationTimers) context.AnimationTimers->Add(m_TimerID, weak_from_this());
}

void GenericGameObject::StopAnimationTimer() {
    // An id of zero means no timer is running.
    if (m_TimerID == 0) return;
    context_.timers.Kill(m_TimerID);
    if (context_.AnimationTimers) context_.AnimationTimers->Remove(m_TimerID);
    m_TimerID = 0;
}

void GenericGameObject::AnimationTimerProc(EngineContext& context, uint32_t id) {
    if (!context.GameRunningFlag || !context.AnimationTimers) return;
    auto object = context.AnimationTimers->Find(id);
    // The id must still match the object's own timer, so a late tick from a timer it has since
    // replaced does nothing.
    if (object && object->TimerID() == id) object->UpdateAnimationState();
}

}  // namespace pellavan

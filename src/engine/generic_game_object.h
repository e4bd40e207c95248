#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "media/graphics/picture_reference.h"

namespace pellavan {

class EngineContext;
class ScriptState;
class Region;
class ParticleEffect;
class DataFileReader;

// The one implementation of GameObject; every object kind wraps one and forwards to it.
class GenericGameObject : public GameObject, public std::enable_shared_from_this<GenericGameObject> {
  public:
    explicit GenericGameObject(EngineContext& context);
    ~GenericGameObject() override;

    ObjectExtensions& Extensions() override { return m_Extensions; }
    const ObjectExtensions& Extensions() const override { return m_Extensions; }
    std::shared_ptr<DShowObj> GetDShowObj() override { return m_ptrDShowObj; }
    ChildList& Children() override { return m_Children; }
    void SetChildren(const ChildList& children) override { m_Children = children; }
    std::shared_ptr<TextureRef> DirectDrawingSurface() const override { return m_DirectDrawingSurface; }
    std::string CurrentState() const override;
    ParentRef Parent() const override { return m_Parent; }
    void SetParent(const ParentRef& parent) override { m_Parent = parent; }
    int32_t CurrentTextureYCoord() const override { return m_CurrentTextureYCoord; }
    void SetCurrentTextureYCoord(int32_t value) override { m_CurrentTextureYCoord = value; }
    int32_t CurrentTextureXCoord() const override { return m_CurrentTextureXCoord; }
    void SetCurrentTextureXCoord(int32_t value) override { m_CurrentTextureXCoord = value; }
    uint32_t TimerID() const override { return m_TimerID; }
    void SetTimerID(uint32_t id) override { m_TimerID = id; }
    void AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) override;
    std::shared_ptr<DrawingSurfaceRef> picture() const override { return nullptr; }
    int32_t PictureHandle() const override { return m_PictureHandle; }
    void SetPictureHandle(int32_t handle) override { m_PictureHandle = handle; }
    void SetPictureName(const std::string& name) override { m_PictureName = name; }
    std::string PictureName() const override { return m_PictureName; }
    void SetObjectName(const std::string& name) override { m_ObjectName = name; }
    std::string ObjectName() const override { return m_ObjectName; }
    void SetObjectType(const std::string& type) override { m_ObjectType = type; }
    std::string ObjectType() const override { return m_ObjectType; }
    void SetVisible(bool visible) override { m_Visible = visible; }
    bool Visible() const override { return m_Visible; }
    void SetObjectOn(bool on) override { m_ObjectOn = on; }
    bool ObjectOn() const override { return m_ObjectOn; }
    void xval(int16_t x) override { m_xpos = x; }
    int16_t xpos() const override { return m_xpos; }
    void yval(int16_t y) override { m_ypos = y; }
    int16_t ypos() const override { return m_ypos; }
    void heightVal(int16_t h) override { m_height = h; }
    int16_t height() const override { return m_height; }
    int16_t width() const override { return m_width; }
    void WidthValue(int16_t w) override { m_width = w; }
    bool AreWeOnTheObject(int16_t X, int16_t Y) override;
    std::string ProcessState(const std::string& state) override;
    std::shared_ptr<ObjState> QueryObjState(const std::string& state) override;
    std::shared_ptr<SoundState> QuerySoundState(const std::string& state) override;
    std::shared_ptr<AnimationState> QueryAnimationState(const std::string& state) override;
    std::shared_ptr<AnimationFrame> QueryFrameState(const std::string& state) override;
    std::string PeekCurrentState(int16_t X, int16_t Y, const std::string& action) override;
    void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) override;
    void LoadObject(LoadRequest& request) override;
    void Refresh(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectXDD(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectX(int16_t offsetX, int16_t offsetY) override;
    void TurnOn() override;
    void TurnOff() override;
    std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string& framename) override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void UpdateAnimationState() override;
    void NotifyChild(const std::string& message, const std::string& className) override;
    void NotifyParent(std::string& message, bool verifyMode, bool& isValid) override;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override;
    std::string LoadCurrentDirectory(const std::string& fileName) override;
    void Release(bool finalRelease) override;
    void RemoveChild(const std::string& Name) override;
    void LoadChildrenObjects(const std::string& fileName) override;
    void GetObjHeader(const std::string& savedFile) override;
    void CreateMemento(GameObjectMemento& memento) override;
    void LoadMemento(GameObjectMemento& memento) override;
    void Verify() override;
    ObjectReport Report() const override;

    // A statement's second word with the object's directives (<objectname>, <currentstate> ...) replaced.
    std::string ReplaceDirectives(std::string word) const;
    // Runs the object's script of that name with the given action text.
    void RunScript(const std::string& name, const std::string& action);
    // Keeps a started effect, which the Direct3D drawing then updates and draws until it has finished.
    void AddEffect(std::shared_ptr<ParticleEffect> effect);
    const std::vector<std::shared_ptr<ParticleEffect>>& Effects() const { return m_ptrEffects; }
    // Runs the current state's script, if it has one, with the given action text.
    void RunCurrentScript(const std::string& action);
    // The data checks of verify mode.
    bool SoundCheck(const std::string& sound) const;
    bool AnimationCheck(const std::string& animation) const;
    bool FrameCheck(const std::string& frame) const;
    bool StateCheck(const std::string& state) const;
    bool ScriptCheck(const std::string& script);
    const std::string& CurrentRegion() const { return m_strCurrRegion; }
    const ObjectPicture& Picture() const { return m_picture; }

    // A temporary state: entered now, left for the state from before when it has finished playing.
    void RunTemporaryState(const std::string& state);
    // The running state has finished playing.
    void StateDone();
    const std::vector<std::shared_ptr<AnimationFrame>>& CurrentFrames() const { return m_ptrCurrFrames; }
    bool NoPicture() const { return m_bNoPicture; }
    const std::vector<std::string>& ReturnStates() const { return m_ptrReturnStates; }

    // The animation timer: at most one per object, registered in AnimationTimers under its id.
    void StartAnimationTimer(int64_t intervalMs);
    void StopAnimationTimer();
    static void AnimationTimerProc(EngineContext& context, uint32_t id);

    // The object as the world sees it: the kind that wraps this generic object, or the object itself.
    GameObjectPtr Derived();
    EngineContext& Context() const { return context_; }
    // True for a message in verify mode during a content check: the check only asks, so even the rows that
    // act in verify mode during play (removing children, moving a patient on) leave the game as it is.
    bool ChecksOnly(bool verifyMode) const;
    const std::string& LastAction() const { return m_strLastAction; }
    const KeyedList<std::shared_ptr<ScriptState>>& ScriptStates() const { return m_ptrScriptStates; }
    const KeyedList<std::shared_ptr<SoundState>>& SoundStates() const { return m_ptrSoundStates; }

    // The readers of the object's data files, from any line source; the Load functions open the files.
    void ReadStates(DataFileReader& reader);
    void ReadAnimations(DataFileReader& reader);
    void ReadFrames(DataFileReader& reader);
    void ReadSounds(DataFileReader& reader);
    void ReadScriptsList(DataFileReader& reader);
    void ReadChildren(DataFileReader& reader);
    std::shared_ptr<std::vector<std::shared_ptr<Region>>> ReadRegions(DataFileReader& reader);

  private:
    struct Handled;
    struct MessageRow;
    // The object's message rows in the order they are tried.
    static const std::vector<MessageRow>& MessageRows();
    // The first row that takes the command (in lower case), tried in order; nullptr when none does.
    static const MessageRow* FirstRowTaking(std::string_view loweredCommand);
    // The row that takes the command, whatever its case; nullptr when none does.
    static const MessageRow* RowForCommand(std::string_view command);
    void LoadDataFile(const std::string& path);
    void LoadStatesFile(const std::string& path);
    void LoadAnimationFile(const std::string& path);
    void LoadSoundsFile(const std::string& path);
    void LoadScriptsList(const std::string& path);
    void LoadFramesFile(const std::string& path);
    // While the content checker runs: a warning for each region of the frame that reaches past its edges.
    void CheckRegionsInside(const AnimationFrame& frame, const std::string& regionsFile);
    // Warns at its line about a frame's corner or size that a 16-bit field cannot hold, or a negative size.
    void WarnFrameNumbers(const DataFileReader& reader, int nameLine, const AnimationFrame& frame) const;
    std::shared_ptr<std::vector<std::shared_ptr<Region>>> LoadRegionsFile(const std::string& path);
    std::string RegionLookup(int16_t X, int16_t Y);
    // Draws the current frames at the offsets and then the visible children with `draw`.
    void DrawWithChildren(int16_t offsetX, int16_t offsetY, void (GameObject::*draw)(int16_t, int16_t));
    bool ReadAnimationRecord(DataFileReader& reader, const std::string& name);
    void RunSound(const std::string& sound);
    void LogWarning(const char* warning, const std::string& message);
    void StartSpecialEffect(const std::string& name);
    void DrawEffects();
    void DrawOverlayFrames(int16_t offsetX, int16_t offsetY);
    void StartAnimation(const std::string& animation);
    // Shows the frames the animation's sets are at now.
    void TakeCurrentFrames(const AnimationState& state);
    void StopPlayingSound();
    // The first child whose ObjectName is `name`, keyed or not; nullptr when none.
    GameObjectPtr ChildNamed(const std::string& name) const;
    // False, with a warning, when `candidate` is this object or holds it: as a child it would nest in itself.
    bool CanHold(const GameObjectPtr& candidate);

    EngineContext& context_;

    std::string m_ObjectName;
    std::string m_ObjectType;
    int16_t m_xpos = 0, m_ypos = 0, m_width = 0, m_height = 0;
    bool m_Visible = true;
    bool m_ObjectOn = false;
    ParentRef m_Parent;
    std::weak_ptr<GameObject> m_ptrDerivedObject;
    ChildList m_Children;
    std::string m_strDirectory;
    KeyedList<std::shared_ptr<ObjState>> m_ptrObjStates;
    std::shared_ptr<ObjState> m_ptrCurrObjState;
    KeyedList<std::shared_ptr<SoundState>> m_ptrSoundStates;
    std::string m_strPrevSound = "nothing";
    std::string m_strPlayingSound;
    KeyedList<std::shared_ptr<AnimationState>> m_ptrAnimStates;
    std::string m_strCurrAnimState;
    KeyedList<std::shared_ptr<AnimationFrame>> m_ptrFrames;
    std::vector<std::shared_ptr<AnimationFrame>> m_ptrCurrFrames;
    std::shared_ptr<AnimationFrame> m_ptrFirstFrame;  // the first frame the frames file gave: the load size
    KeyedList<std::shared_ptr<std::vector<std::shared_ptr<Region>>>> m_ptrFrameRegions;
    std::string m_strCurrRegion;
    KeyedList<std::shared_ptr<ScriptState>> m_ptrScriptStates;
    std::string m_strLastAction;
    std::vector<std::string> m_ptrReturnStates;
    uint32_t m_TimerID = 0;
    int32_t m_CurrentTextureXCoord = 0, m_CurrentTextureYCoord = 0;
    bool m_bNoPicture = false;
    int16_t m_nLoadWidth = 0, m_nLoadHeight = 0;
    std::string m_PictureName;
    ObjectPicture m_picture;
    int32_t m_PictureHandle = 0;
    std::shared_ptr<TextureRef> m_DirectDrawingSurface;
    std::shared_ptr<DShowObj> m_ptrDShowObj;
    ObjectExtensions m_Extensions;
    std::vector<std::shared_ptr<ParticleEffect>> m_ptrEffects;
    bool m_bEffectsOn = false;
};

}  // namespace pellavan

#include "logic/game_logic_layer.h"

#include "engine/global_lookups.h"
#include "logic/access_controller.h"
#include "logic/help_flags.h"
#include "logic/logic_context.h"
#include "logic/screen_keeper.h"
#include "media/sound/sound_state.h"
#include "text/string_functions.h"

namespace pellavan {

GameLogicLayer::GameLogicLayer(LogicContext& context)
    : access_(std::make_unique<AccessController>(context, *this)), context_(context) {}

GameLogicLayer::~GameLogicLayer() {
    Release();
}

void GameLogicLayer::Initialize() {
    // The game draws its own cursor.
    context_.system.ShowSystemCursor(false);
    // Drawing surface, screen keeper, back buffer.
    m_ptrScreenKeeper = std::make_unique<ScreenKeeper>(context_);
    m_ptrScreenKeeper->InitializeScreenKeeper("\\Info\\screens.txt", weak_from_this());

    // The hints already given.
    const HelpFlags help = ReadHelpFlags(context_);
    m_bHelpMedicalBook = help[0];
    m_bHelpPatientRoom = help[1];
    m_bHelpToolRoom = help[2];
    m_bHelpElevator = help[3];
    m_bHelpToolItem = help[4];
    // The saved game.
    m_ptrScreenKeeper->LoadGame("userdata.txt");
    // No floor is done yet.
    m_bFloorDone = false;
}

void GameLogicLayer::TurnOn() {
    // The first screen.
    m_ptrCurrentScreen = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen("introscreen") : nullptr;
    // The background music, a sound of its own that plays quietly under everything.
    m_ptrMusic = std::make_shared<SoundState>(context_, "music");
    m_ptrMusic->Initialize(context_.GamePath + "\\info\\doodle.wma", false);
    m_ptrMusic->SetLoopState("loop");
    m_ptrMusic->PlaySound();
    m_ptrMusic->SetRate(1.0);
    m_ptrMusic->SetVolume(-500);
    // The first screen comes on.
    if (m_ptrCurrentScreen) m_ptrCurrentScreen->TurnOn();
    // The tool tray, drawn only once the story turns it on.
    m_ptrToolsLayer = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen("tools") : nullptr;
    if (m_ptrToolsLayer) m_ptrToolsLayer->TurnOn();
    m_strToolsState = "off";
    m_strCursorName = "hand";
    // The cursors layer.
    m_ptrCursorsLayer = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen("cursors") : nullptr;
    if (m_ptrCursorsLayer) m_ptrCursorsLayer->TurnOn();
    // The person cursor while personalised, then the hand cursor.
    m_ptrPersonCursor = context_.PersonalizeOn ? GetGlobalObject(context_, "personcursor") : nullptr;
    if (m_ptrPersonCursor && m_ptrCursorsLayer) m_ptrCursorsLayer->AddChildObject(m_ptrPersonCursor);
    m_ptrCursorObject = GetGlobalObject(context_, "handcursor");
    if (m_ptrCursorObject && m_ptrCursorsLayer) m_ptrCursorsLayer->AddChildObject(m_ptrCursorObject);
    // The tick.
    LogicContext& context = context_;
    m_nTickTimerID = context_.timers.Start(kTickMs, [&context](uint32_t) { TickProc(context); });
    access_->Start();
}

void GameLogicLayer::TurnOff() {
    // The tick stops and the system cursor comes back.
    context_.timers.Kill(m_nTickTimerID);
    m_nTickTimerID = 0;
    access_->Stop();
    context_.system.ShowSystemCursor(true);
    // The game is saved.
    SaveProgress();
    // The hints given so far are kept.
    WriteHelpFlags(context_, {m_bHelpMedicalBook, m_bHelpPatientRoom, m_bHelpToolRoom, m_bHelpElevator,
                              m_bHelpToolItem});
}

void GameLogicLayer::SaveProgress() {
    if (!m_bResetRequested && m_ptrScreenKeeper) m_ptrScreenKeeper->SaveGame("userdata.txt");
}

void GameLogicLayer::Release() {
    // The current screen goes off, saved and free to be released.
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        if (m_ptrScreenKeeper) m_ptrScreenKeeper->SaveScreen(m_ptrCurrentScreen);
        m_ptrCurrentScreen.reset();
    }
    if (m_ptrPreviousScreen) {
        m_ptrPreviousScreen->TurnOff();
        m_ptrPreviousScreen.reset();
    }
    if (m_ptrToolsLayer) m_ptrToolsLayer->TurnOff();
    m_ptrToolsLayer.reset();
    if (m_ptrCursorsLayer) m_ptrCursorsLayer->TurnOff();
    m_ptrCursorsLayer.reset();
    // The cursor goes.
    if (m_ptrCursorObject) m_ptrCursorObject->Release(false);
    m_ptrCursorObject.reset();
    // Animation timers and the screen keeper go.
    context_.AnimationTimers.reset();
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->Release();
    m_ptrScreenKeeper.reset();
    if (m_nTickTimerID != 0) context_.timers.Kill(m_nTickTimerID);
    m_nTickTimerID = 0;
    if (access_) access_->Stop();
    // Nothing is drawn any more.
}

void GameLogicLayer::TickProc(LogicContext& context) {
    if (context.GameRunningFlag && context.TheLogicLayer) context.TheLogicLayer->draw();
}

}  // namespace pellavan

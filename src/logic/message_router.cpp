#include <string>
#include <vector>

#include "engine/global_lookups.h"
#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "logic/screen_keeper.h"
#include "media/sound/sound_state.h"
#include "platform/exit_signal.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

std::string Word(const std::vector<std::string>& words, size_t i) {
    return i < words.size() ? words[i] : "";
}

std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i) text += (i > first ? "_" : "") + words[i];
    return text;
}

int16_t WordAsInteger(const std::string& word) {
    return ToInt16(word);
}

}  // namespace

void GameLogicLayer::SendTo(const GameObjectPtr& target, const std::string& message) {
    if (!target) return;
    std::string text = message;
    bool isValid = false;
    target->HandleMessage(text, nullptr, false, isValid);
}

void GameLogicLayer::Route(const std::string& message) {
    std::string text = message;
    bool isValid = false;
    HandleMessage(text, nullptr, false, isValid);
}

void GameLogicLayer::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                   bool& isValid) {
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++routingDepth_};
    if (routingDepth_ > kMaxRoutingDepth) {
        if (routingDepth_ == kMaxRoutingDepth + 1)
            WarnData(context_, "message", "'" + message + "' goes round in circles; dropped");
        if (verifyMode) isValid = false;
        return;
    }
    const auto words = SplitWords(message, "_");
    const std::string w0 = Word(words, 0);
    const std::string w1 = Word(words, 1);
    auto is = [&](const char* verb) { return EqualsIgnoreCase(w0, verb); };
    auto contains = [&](const char* keyword) { return ContainsIgnoreCase(message, keyword); };
    auto screenExists = [&] { return m_ptrScreenKeeper && m_ptrScreenKeeper->DoesScreenExist(w1); };

    if (is("cursor")) {  // 1
        if (verifyMode) {
            isValid = IsGlobalObject(context_, w1 + "cursor");
        } else if (!w1.empty()) {
            message = w1;
            ChangeCursor(w1);
        }
    } else if (is("tool")) {  // 2
        if (verifyMode) {
            isValid = true;
        } else {
            ToolAnswer(words);
        }
    } else if (is("toscreen")) {  // 3
        if (verifyMode) {
            isValid = screenExists();
        } else {
            SendToScreen(words);
        }
    } else if (contains("subtoydone")) {  // 4
        SubToy(false);
    } else if (contains("subtoystart")) {  // 5
        SubToy(true);
    } else if (contains("subgamedone")) {  // 6
        Route("cs_" + (m_ptrPreviousScreen ? m_ptrPreviousScreen->ObjectName() : std::string()));
        Route("cursor_" + m_strPreviousCursorName);
    } else if (is("subgame")) {  // 7
        if (verifyMode) {
            isValid = screenExists();
        } else if (!w1.empty()) {
            message = w1;
            SubGame(w1);
        }
    } else if (contains("resetalltools") || contains("resettools")) {  // 8 and 9
        if (verifyMode) {
            isValid = true;
        } else {
            SendTo(m_ptrToolsLayer, contains("resetalltools") ? "removeallchildren" : "removechildren");
            Route("cursor_hand");
        }
    } else if (contains("screenprevious")) {  // 10
        if (verifyMode) {
            isValid = true;
        } else {
            BackToPreviousScreen();
        }
    } else if (is("cs")) {  // 11
        if (verifyMode) {
            isValid = screenExists();
        } else {
            ChangeScreen(w1);
        }
    } else if (is("removeobj")) {  // 12
        if (verifyMode) {
            isValid = true;
        } else if (ContainsIgnoreCase(w1, "currenttool")) {
            if (m_ptrToolsLayer) m_ptrToolsLayer->RemoveChild(m_strCursorName + "tool");
            m_strPreviousCursorName = "";
            m_strCursorName = "hand";
            Route("cursor_hand");
        }
    } else if (is("toobj")) {  // 13
        if (verifyMode) isValid = true;
        if (m_ptrCurrentScreen) m_ptrCurrentScreen->HandleMessage(message, nullptr, verifyMode, isValid);
    } else if (is("mouseclick")) {  // 14
        MapMouseClick(WordAsInteger(w1), WordAsInteger(Word(words, 2)));
    } else if (is("mousemove")) {  // 15
        MapMouseCoords(WordAsInteger(w1), WordAsInteger(Word(words, 2)));
    } else if (is("hideobj")) {  // 16
        if (verifyMode) {
            isValid = true;
        } else if (child && m_ptrCurrentScreen &&
                   !EqualsIgnoreCase(child->ObjectName(), m_ptrCurrentScreen->ObjectName())) {
            m_ptrCurrentScreen->HandleMessage(message, nullptr, verifyMode, isValid);
        }
    } else if (is("playmusic")) {  // 17
        if (verifyMode) {
            isValid = true;
        } else if (m_ptrMusic) {
            m_ptrMusic->PlaySound();
        }
    } else if (is("stopmusic")) {  // 18
        if (verifyMode) {
            isValid = true;
        } else if (m_ptrMusic) {
            m_ptrMusic->StopSound();
        }
    } else if (is("playfloordone")) {  // 19
        if (verifyMode) {
            isValid = true;
        } else {
            m_bFloorDone = true;
        }
    } else if (is("resetgame")) {  // 20
        if (verifyMode) {
            isValid = true;
        } else {
            DeleteFileIfExists(context_, context_.GamePath + "\\userdata.txt");
            m_bResetRequested = true;
        }
    } else if (is("exitondemand")) {  // 21
        if (verifyMode) {
            isValid = true;
        } else {
            m_bExitDialog = true;
            SendTo(m_ptrCursorsLayer, "showtype_dialog");
        }
    } else if (is("endexitondemand")) {  // 22
        if (verifyMode) {
            isValid = true;
        } else {
            m_bExitDialog = false;
        }
    } else if (is("exitgame")) {  // 23
        if (verifyMode) {
            isValid = true;
        } else {
            if (m_ptrMusic) m_ptrMusic->StopSound();
            ExitGame();
        }
    } else if (contains("valuescreen")) {  // 24
        if (verifyMode) {
            isValid = true;
        } else {
            context_.random.Seed(context_.ClockSeed());
            const long long a = NearestEven(context_.random.Next() * 3);
            Route(a == 2 ? "cs_reminderscreen2" : (a == 1 ? "cs_reminderscreen1" : "cs_reminderscreen3"));
        }
    } else if (verifyMode) {  // 25
        isValid = false;
    }
}

void GameLogicLayer::ChangeCursor(const std::string& name) {
    m_strPreviousCursorName = m_strCursorName;
    m_strCursorName = name;
    if (m_ptrCursorObject) {
        m_ptrCursorObject->TurnOff();
        if (m_ptrCursorsLayer) m_ptrCursorsLayer->RemoveChild(m_ptrCursorObject->ObjectName());
    }
    m_ptrCursorObject = GetGlobalObject(context_, name + "cursor");
    if (m_ptrCursorObject && m_ptrCursorsLayer) {
        m_ptrCursorsLayer->AddChildObject(m_ptrCursorObject);
        m_ptrCursorObject->TurnOn();
    }
    m_bCursorJustChanged = true;
}

void GameLogicLayer::ToolAnswer(const std::vector<std::string>& words) {
    if (words.size() > 3 || words.size() < 2) return;
    const std::string answer = words[1];
    const std::string tool = Word(words, 2);
    if (EqualsIgnoreCase(answer, "yes")) {
        SendTo(m_ptrCurrentScreen, "toobj_" + tool + "_runscript_toolwon");
        if (!m_bHelpToolItem && !EqualsIgnoreCase(tool, "medicalbook")) {
            SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolitem");
            m_bHelpToolItem = true;
        }
    } else if (EqualsIgnoreCase(answer, "alreadyhavetool")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_alreadyhaveone");
    } else if (EqualsIgnoreCase(answer, "toomany")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_toomany");
    } else {
        SendTo(m_ptrToolsLayer, "Addchild?_" + answer);
    }
}

void GameLogicLayer::SendToScreen(const std::vector<std::string>& words) {
    const std::string target = Word(words, 1);
    const std::string rest = JoinFrom(words, 2);
    if (EqualsIgnoreCase(target, "tools")) {
        SendTo(m_ptrToolsLayer, rest);
    } else if (EqualsIgnoreCase(target, "cursors")) {
        SendTo(m_ptrCursorsLayer, rest);
    } else if (EqualsIgnoreCase(target, "currentscreen")) {
        SendTo(m_ptrCurrentScreen, rest);
    } else if (m_ptrScreenKeeper) {
        // A screen not shown now keeps the change until it is shown.
        auto screen = m_ptrScreenKeeper->GetScreen(target);
        SendTo(screen, rest);
        m_ptrScreenKeeper->SaveScreen(screen);
    }
}

void GameLogicLayer::SubToy(bool starting) {
    m_strToolsState = starting ? "off" : "on";
    Route(starting ? "cursor_hand" : "cursor_" + m_strPreviousCursorName);
    const char* const done[] = {"showtype_patient", "showtype_doctor", "showobj_quit1",
                                "hidetype_canvasobject"};
    const char* const start[] = {"hidetype_patient", "hidetype_doctor", "showtype_button", "hideobj_quit1",
                                 "showtype_canvasobject"};
    if (starting) {
        for (const char* message : start) SendTo(m_ptrCurrentScreen, message);
    } else {
        for (const char* message : done) SendTo(m_ptrCurrentScreen, message);
    }
}

void GameLogicLayer::SubGame(const std::string& name) {
    const bool won = EqualsIgnoreCase(name, "won");
    if (won || EqualsIgnoreCase(name, "lost")) {
        if (context_.PersonalizeOn) Route("toscreen_cursors_showobj_personcursor");
        Route("subgamedone");
        SendTo(m_ptrCurrentScreen,
               won ? "totype_patient_useraction_gamewon" : "totype_patient_useraction_gamelost");
        m_bCursorJustChanged = false;
        return;
    }
    if (context_.PersonalizeOn) Route("toscreen_cursors_hideobj_personcursor");
    Route("cs_" + name);
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen);
}

void GameLogicLayer::BackToPreviousScreen() {
    // The cache may have dropped the previous screen since it was left; it is then built again. Without a
    // screen to go back to, the player stays where it is.
    const GameObjectPtr previous =
        m_ptrScreenKeeper ? m_ptrScreenKeeper->Refetch(m_ptrPreviousScreen) : m_ptrPreviousScreen;
    if (!previous) return;
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        if (m_ptrScreenKeeper) {
            m_ptrScreenKeeper->SaveScreen(m_ptrCurrentScreen);
            m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrCurrentScreen);
        }
    }
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->LoadScreen(previous);
    m_ptrCurrentScreen = previous;
    m_ptrPreviousScreen.reset();
    m_ptrCurrentScreen->TurnOn();
    SaveProgress();
}

void GameLogicLayer::ChangeScreen(const std::string& name) {
    // A screen that is not registered (or no name at all) leaves the player where it is.
    if (!m_ptrScreenKeeper || !m_ptrScreenKeeper->DoesScreenExist(name)) return;
    // 1. and 2.
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        m_ptrScreenKeeper->SaveScreen(m_ptrCurrentScreen);
    }
    m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen);
    m_ptrPreviousScreen = m_ptrCurrentScreen;
    // 3.
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen(name);
    if (m_ptrCurrentScreen) m_ptrCurrentScreen->TurnOn();
    // 4. The tool tray belongs to rooms and halls.
    if (ContainsIgnoreCase(name, "room") || ContainsIgnoreCase(name, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsLayer) m_ptrToolsLayer->TurnOn();
    } else {
        m_strToolsState = "off";
        Route("cursor_hand");
    }
    // 5. and 6.
    GiveHints(name);
    if (m_bFloorDone) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_floordone");
        m_bFloorDone = false;
    }
    SaveProgress();
}

void GameLogicLayer::GiveHints(const std::string& name) {
    auto hint = [&](bool& given, bool applies, const char* state) {
        if (given || !applies) return;
        SendTo(m_ptrCurrentScreen, std::string("toobj_doctor_runstate_") + state);
        given = true;
    };
    auto has = [&](const char* text) { return ContainsIgnoreCase(name, text); };
    hint(m_bHelpMedicalBook, EqualsIgnoreCase(name, "floor1hall1"), "helpmedicalbook");
    hint(m_bHelpPatientRoom, !has("empty") && !has("elevator") && !has("screen") && has("door"),
         "helppatientroom");
    hint(m_bHelpToolRoom, has("empty") && !has("general"), "helptoolroom");
    hint(m_bHelpElevator, EqualsIgnoreCase(name, "elevator"), "helpelevator");
}

}  // namespace pellavan

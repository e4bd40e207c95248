#include <string>
#include <vector>

#include "engine/global_lookups.h"
#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "logic/screen_keeper.h"
#include "media/sound/sound_state.h"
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

// A message on its way through the router's rows.
struct GameLogicLayer::Routed {
    std::string& text;
    std::vector<std::string> words;
    std::string first;  // the first word, which most rows go by
    const GameObjectPtr& child;
    bool verifyMode;
    bool& isValid;
    std::string Word(size_t i) const { return pellavan::Word(words, i); }
};

// One row of the router: the word it takes (as the first word, or anywhere in the message), what verify mode
// answers, and what it does. Rows are tried in order; the first that takes the message handles it.
struct GameLogicLayer::RouteRow {
    enum class Match { FirstWord, Anywhere };
    enum class Verify {
        Valid,          // verify mode answers valid and does nothing
        CursorExists,   // valid when the second word names a cursor
        ScreenExists,   // valid when the second word names a screen
        ValidThenActs,  // valid, and the row still acts in verify mode
        Acts,           // the row acts whatever the mode and gives no answer
    };
    const char* word;
    Match match;
    Verify verify;
    void (*act)(GameLogicLayer& layer, Routed& message);

    bool Takes(const Routed& message) const {
        return match == Match::FirstWord ? EqualsIgnoreCase(message.first, word)
                                         : ContainsIgnoreCase(message.text, word);
    }
};

const std::vector<GameLogicLayer::RouteRow>& GameLogicLayer::Routes() {
    using M = RouteRow::Match;
    using V = RouteRow::Verify;
    static const std::vector<RouteRow> rows = {
        {"cursor", M::FirstWord, V::CursorExists,
         [](GameLogicLayer& layer, Routed& m) {
             if (m.Word(1).empty()) return;
             m.text = m.Word(1);
             layer.ChangeCursor(m.text);
         }},
        {"tool", M::FirstWord, V::Valid, [](GameLogicLayer& layer, Routed& m) { layer.ToolAnswer(m.words); }},
        {"toscreen", M::FirstWord, V::ScreenExists,
         [](GameLogicLayer& layer, Routed& m) { layer.SendToScreen(m.words); }},
        {"subtoydone", M::Anywhere, V::Acts, [](GameLogicLayer& layer, Routed&) { layer.SubToy(false); }},
        {"subtoystart", M::Anywhere, V::Acts, [](GameLogicLayer& layer, Routed&) { layer.SubToy(true); }},
        {"subgamedone", M::Anywhere, V::Acts,
         [](GameLogicLayer& layer, Routed&) {
             layer.Route("cs_" + (layer.m_ptrPreviousScreen ? layer.m_ptrPreviousScreen->ObjectName()
                                                            : std::string()));
             layer.Route("cursor_" + layer.m_strPreviousCursorName);
         }},
        {"subgame", M::FirstWord, V::ScreenExists,
         [](GameLogicLayer& layer, Routed& m) {
             if (m.Word(1).empty()) return;
             m.text = m.Word(1);
             layer.SubGame(m.text);
         }},
        {"resetalltools", M::Anywhere, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             SendTo(layer.m_ptrToolsLayer, "removeallchildren");
             layer.Route("cursor_hand");
         }},
        {"resettools", M::Anywhere, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             SendTo(layer.m_ptrToolsLayer, "removechildren");
             layer.Route("cursor_hand");
         }},
        {"screenprevious", M::Anywhere, V::Valid,
         [](GameLogicLayer& layer, Routed&) { layer.BackToPreviousScreen(); }},
        {"cs", M::FirstWord, V::ScreenExists,
         [](GameLogicLayer& layer, Routed& m) { layer.ChangeScreen(m.Word(1)); }},
        {"removeobj", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed& m) {
             // Only the tool in hand can be removed this way: it leaves the tray and the hand comes back.
             if (!ContainsIgnoreCase(m.Word(1), "currenttool")) return;
             if (layer.m_ptrToolsLayer) layer.m_ptrToolsLayer->RemoveChild(layer.m_strCursorName + "tool");
             layer.m_strPreviousCursorName = "";
             layer.m_strCursorName = "hand";
             layer.Route("cursor_hand");
         }},
        {"toobj", M::FirstWord, V::ValidThenActs,
         [](GameLogicLayer& layer, Routed& m) {
             if (layer.m_ptrCurrentScreen)
                 layer.m_ptrCurrentScreen->HandleMessage(m.text, nullptr, m.verifyMode, m.isValid);
         }},
        {"mouseclick", M::FirstWord, V::Acts,
         [](GameLogicLayer& layer, Routed& m) {
             layer.MapMouseClick(ToInt16(m.Word(1)), ToInt16(m.Word(2)));
         }},
        {"mousemove", M::FirstWord, V::Acts,
         [](GameLogicLayer& layer, Routed& m) {
             layer.MapMouseCoords(ToInt16(m.Word(1)), ToInt16(m.Word(2)));
         }},
        {"hideobj", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed& m) {
             // Only a child may hide things on the screen, and never the screen itself.
             const auto& screen = layer.m_ptrCurrentScreen;
             if (m.child && screen && !EqualsIgnoreCase(m.child->ObjectName(), screen->ObjectName()))
                 screen->HandleMessage(m.text, nullptr, m.verifyMode, m.isValid);
         }},
        {"playmusic", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             if (layer.m_ptrMusic) layer.m_ptrMusic->PlaySound();
         }},
        {"stopmusic", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             if (layer.m_ptrMusic) layer.m_ptrMusic->StopSound();
         }},
        {"playfloordone", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) { layer.m_bFloorDone = true; }},
        {"resetgame", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             DeleteFileIfExists(layer.context_, layer.context_.GamePath + "\\userdata.txt");
             layer.m_bResetRequested = true;
         }},
        {"exitondemand", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             layer.m_bExitDialog = true;
             SendTo(layer.m_ptrCursorsLayer, "showtype_dialog");
         }},
        {"endexitondemand", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) { layer.m_bExitDialog = false; }},
        {"exitgame", M::FirstWord, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             if (layer.m_ptrMusic) layer.m_ptrMusic->StopSound();
             layer.context_.ExitRequested = true;
         }},
        {"valuescreen", M::Anywhere, V::Valid,
         [](GameLogicLayer& layer, Routed&) {
             // One of the three reminder screens, chosen at random.
             layer.context_.random.Seed(layer.context_.ClockSeed());
             const long long a = NearestEven(layer.context_.random.Next() * 3);
             layer.Route(a == 2 ? "cs_reminderscreen2"
                                : (a == 1 ? "cs_reminderscreen1" : "cs_reminderscreen3"));
         }},
    };
    return rows;
}

void GameLogicLayer::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                   bool& isValid) {
    if (context_.ExitRequested) return;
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
    Routed routed{message, SplitWords(message, "_"), {}, child, verifyMode, isValid};
    routed.first = routed.Word(0);
    for (const RouteRow& row : Routes()) {
        if (!row.Takes(routed)) continue;
        if (!verifyMode || row.verify == RouteRow::Verify::Acts) {
            // A content check only asks: rows that act in verify mode during play stay still.
            if (!verifyMode || !context_.CheckingContent) row.act(*this, routed);
        } else if (row.verify == RouteRow::Verify::ValidThenActs) {
            isValid = true;
            row.act(*this, routed);
        } else if (row.verify == RouteRow::Verify::CursorExists) {
            isValid = IsGlobalObject(context_, routed.Word(1) + "cursor");
        } else if (row.verify == RouteRow::Verify::ScreenExists) {
            isValid = m_ptrScreenKeeper && m_ptrScreenKeeper->DoesScreenExist(routed.Word(1));
        } else {
            isValid = true;
        }
        return;
    }
    // A message no row takes is dropped; verify mode calls it invalid.
    if (verifyMode) isValid = false;
}

void GameLogicLayer::ChangeCursor(const std::string& name) {
    m_strPreviousCursorName = m_strCursorName;
    m_strCursorName = name;
    if (m_ptrCursorObject) {
        m_ptrCursorObject->TurnOff();
        if (m_ptrCursorsLayer) m_ptrCursorsLayer->RemoveChild(m_ptrCursorObject->ObjectName());
    }
    m_ptrCursorObject = GetGlobalObject(context_, name + "cursor");
    // The new cursor shows under the mouse, not where it was left when it was last held.
    CursorToMouse();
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
    // The screen left goes off and keeps its state.
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        m_ptrScreenKeeper->SaveScreen(m_ptrCurrentScreen);
    }
    m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen);
    m_ptrPreviousScreen = m_ptrCurrentScreen;
    // The new screen comes on.
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen(name);
    if (m_ptrCurrentScreen) m_ptrCurrentScreen->TurnOn();
    // The tool tray belongs to rooms and halls.
    if (ContainsIgnoreCase(name, "room") || ContainsIgnoreCase(name, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsLayer) m_ptrToolsLayer->TurnOn();
    } else {
        m_strToolsState = "off";
        Route("cursor_hand");
    }
    // Hints for the new screen, and the doctor tells when a floor is done.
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

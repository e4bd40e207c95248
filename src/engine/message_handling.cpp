#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/global_lookups.h"
#include "engine/obj_state.h"
#include "text/string_functions.h"
#include "text/testing_object.h"

namespace pellavan {

namespace {

constexpr const char* kWarningType = " Warning: Did not Find the type requested by the message ";
constexpr const char* kWarningObject = " Warning: Did not Find the object requested by the message ";

// The words of a message: command, target, and the rest joined again.
struct MessageWords {
    std::string command, target, rest;
    bool hasTarget = false;
};

MessageWords Split(const std::string& message) {
    const auto words = SplitWords(message, "_");
    MessageWords result;
    if (!words.empty()) result.command = words[0];
    if (words.size() > 1) {
        result.target = words[1];
        result.hasTarget = true;
    }
    for (size_t i = 2; i < words.size(); ++i) result.rest += (i > 2 ? "_" : "") + words[i];
    return result;
}

bool Has(const std::string& word, const char* text) {
    return ContainsIgnoreCase(word, text);
}
bool Is(const std::string& word, const char* text) {
    return EqualsIgnoreCase(word, text);
}

}  // namespace

void GenericGameObject::LogWarning(const char* warning, const std::string& message) {
    if (context_.EventLog) context_.EventLog->LogEvent(m_ObjectName + warning + message, 10, "General");
}

void GenericGameObject::HandleMessage(std::string& message, const GameObjectPtr& /*child*/, bool verifyMode,
                                      bool& isValid) {
    const MessageWords words = Split(message);
    const std::string& w0 = words.command;
    const std::string& w1 = words.target;
    const auto children = m_Children.Snapshot();
    auto named = [&](const GameObjectPtr& c) { return EqualsIgnoreCase(c->ObjectName(), w1); };
    auto typed = [&](const GameObjectPtr& c) { return EqualsIgnoreCase(c->ObjectType(), w1); };
    auto count = [&](auto matches) {
        size_t n = 0;
        for (const auto& c : children) n += matches(c) ? 1 : 0;
        return n;
    };
    // A message that needs a target and has none is ignored (and invalid in verify mode).
    auto needsTarget = [&] {
        if (words.hasTarget) return false;
        if (verifyMode) isValid = false;
        return true;
    };

    if (Has(w0, "showobj")) {  // 1
        if (needsTarget()) return;
        if (verifyMode) {
            if (count(named) == 0) isValid = false;
            return;
        }
        for (const auto& c : children) {
            if (named(c)) c->SetVisible(true);
        }
    } else if (Has(w0, "runscript")) {  // 2
        if (needsTarget()) return;
        if (verifyMode) {
            isValid = ScriptCheck(w1);
            return;
        }
        RunScript(w1, "nothing");
    } else if (Is(w0, "useraction")) {  // 3
        if (verifyMode) {
            isValid = words.hasTarget;
            return;
        }
        if (words.hasTarget) Derived()->UpdateGameObject(-1, -1, w1);
    } else if (Has(w0, "hidetype") || Has(w0, "turnofftype") || Has(w0, "turnontype")) {  // 4 to 6
        if (needsTarget()) return;
        const size_t matched = count(typed);
        if (!verifyMode) {
            for (const auto& c : children) {
                if (!typed(c)) continue;
                const bool hide = Has(w0, "hidetype");
                const bool off = !hide && Has(w0, "turnofftype");
                c->SetVisible(!hide && !off);
                if (off) c->TurnOff();
                if (!hide && !off) c->TurnOn();
            }
        }
        NotifyParent(message, verifyMode, isValid);
        if (verifyMode && matched == 0 && !isValid) LogWarning(kWarningType, message);
    } else if (Has(w0, "hideobj")) {  // 7
        if (needsTarget()) return;
        if (verifyMode) {
            if (count(named) == 0) {
                isValid = false;
                LogWarning(kWarningObject, message);
            }
        } else {
            for (const auto& c : children) {
                if (named(c)) c->SetVisible(false);
            }
        }
        NotifyParent(message, verifyMode, isValid);
    } else if (Is(w0, "addglobalobj")) {  // 8
        if (needsTarget()) return;
        if (verifyMode) {
            isValid = IsGlobalObject(context_, w1);
            return;
        }
        if (auto global = GetGlobalObject(context_, w1)) Derived()->AddChildObject(global);
    } else if (Has(w0, "showtype")) {  // 9
        if (needsTarget()) return;
        if (verifyMode) {
            if (count(typed) == 0) {
                isValid = false;
                LogWarning(kWarningObject, message);
            }
            return;
        }
        for (const auto& c : children) {
            if (typed(c)) c->SetVisible(true);
        }
    } else if (Has(w0, "totype")) {  // 10
        if (needsTarget()) return;
        const GameObjectPtr self = shared_from_this();
        for (const auto& c : children) {
            if (!typed(c)) continue;
            std::string inner = words.rest;
            c->HandleMessage(inner, self, verifyMode, isValid);
        }
        if (verifyMode && count(typed) == 0) LogWarning(kWarningType, message);
    } else if (Has(w0, "toobj")) {  // 11
        if (needsTarget()) return;
        GameObjectPtr target;
        for (const auto& c : children) {
            if (named(c)) {
                target = c;
                break;
            }
        }
        if (!target && Is(w1, "doctor")) target = GetGlobalObject(context_, "doctor");
        if (target) {
            std::string inner = words.rest;
            target->HandleMessage(inner, shared_from_this(), verifyMode, isValid);
        }
    } else if (Is(w0, "toscreen")) {  // 12
        NotifyParent(message, verifyMode, isValid);
    } else if (Is(w0, "runstate")) {  // 13
        if (needsTarget()) return;
        if (verifyMode) {
            isValid = StateCheck(w1);
            return;
        }
        RunTemporaryState(w1);
    } else if (Is(w0, "processstate") || Is(w0, "changestate")) {  // 14
        if (needsTarget()) return;
        if (verifyMode) {
            isValid = StateCheck(w1);
            return;
        }
        Derived()->ProcessState(w1);
    } else if (Has(w0, "cs")) {  // 15
        NotifyParent(message, verifyMode, isValid);
    } else if (Has(w0, "specialeffect")) {  // 16
        if (words.hasTarget) StartSpecialEffect(w1);
    } else if (Has(w0, "removeobj")) {  // 17
        if (needsTarget()) return;
        const size_t matched = count(named);
        for (const auto& c : children) {
            if (named(c)) Derived()->RemoveChild(c->ObjectName());
        }
        if (matched > 0) {
            if (verifyMode) isValid = true;
        } else {
            NotifyParent(message, verifyMode, isValid);
        }
    } else if (Is(w0, "incrementstate")) {  // 18
        bool own = false;
        Derived()->Interpret("change <incrementstate>", false, own);
    } else if (Is(w0, "rundoctorstate")) {  // 19
        bool own = false;
        Derived()->Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>", false, own);
    } else if (Is(w0, "getcoords")) {  // 20
    } else {                           // 21
        NotifyParent(message, verifyMode, isValid);
    }
}

void GenericGameObject::StartSpecialEffect(const std::string& /*name*/) {
    // Particle effects exist only with the Direct3D back-end; until they are drawn, no effect starts.
    if (!context_.UseDirect3D) return;
}

}  // namespace pellavan

#include <algorithm>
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

// A message on its way through an object's rows: its words, the children as they were when it came, and
// the verify-mode answer.
struct GenericGameObject::Handled {
    std::string& text;
    MessageWords words;
    std::vector<GameObjectPtr> children;
    bool verifyMode;
    bool& isValid;

    bool Named(const GameObjectPtr& c) const { return EqualsIgnoreCase(c->ObjectName(), words.target); }
    bool Typed(const GameObjectPtr& c) const { return EqualsIgnoreCase(c->ObjectType(), words.target); }
    size_t CountNamed() const {
        return std::count_if(children.begin(), children.end(), [&](auto& c) { return Named(c); });
    }
    size_t CountTyped() const {
        return std::count_if(children.begin(), children.end(), [&](auto& c) { return Typed(c); });
    }
    // A message that needs a target and has none is ignored (and invalid in verify mode).
    bool MissesTarget() {
        if (words.hasTarget) return false;
        if (verifyMode) isValid = false;
        return true;
    }
    // For rows whose verify answer is one check of the target: answers it in verify mode; true when the row
    // is to act.
    template <class Check>
    bool ActsAfter(Check check) {
        if (MissesTarget()) return false;
        if (!verifyMode) return true;
        isValid = check();
        return false;
    }
};

// One row of an object's message table: the command words it takes (contained in, or equal to, the first
// word) and what it does, verify mode's answer included. The first row that takes a message handles it.
struct GenericGameObject::MessageRow {
    enum class Match { Contains, Equals };
    std::vector<const char*> commands;
    Match match;
    void (*handle)(GenericGameObject& self, Handled& m);

    bool Takes(const std::string& command) const {
        for (const char* word : commands) {
            if (match == Match::Contains ? Has(command, word) : Is(command, word)) return true;
        }
        return false;
    }
};

const std::vector<GenericGameObject::MessageRow>& GenericGameObject::MessageRows() {
    using M = MessageRow::Match;
    static const std::vector<MessageRow> rows = {
        // Shows the children of that name; verify: one must exist.
        {{"showobj"},
         M::Contains,
         [](GenericGameObject&, Handled& m) {
             if (m.MissesTarget()) return;
             if (m.verifyMode) {
                 if (m.CountNamed() == 0) m.isValid = false;
                 return;
             }
             for (const auto& c : m.children)
                 if (m.Named(c)) c->SetVisible(true);
         }},
        // Runs one of the object's scripts; verify: checks the script.
        {{"runscript"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (!m.ActsAfter([&] { return self.ScriptCheck(m.words.target); })) return;
             self.RunScript(m.words.target, "nothing");
         }},
        // A user action as if the player had done it; verify: valid with a target.
        {{"useraction"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (m.verifyMode) {
                 m.isValid = m.words.hasTarget;
                 return;
             }
             if (m.words.hasTarget) self.Derived()->UpdateGameObject(-1, -1, m.words.target);
         }},
        // Hides, turns off or turns on the children of a type, then tells the parent; verify: valid when the
        // object has such children or the parent accepts, with a warning when neither.
        {{"hidetype", "turnofftype", "turnontype"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             const size_t matched = m.CountTyped();
             if (!m.verifyMode) {
                 const bool hide = Has(m.words.command, "hidetype");
                 const bool off = !hide && Has(m.words.command, "turnofftype");
                 for (const auto& c : m.children) {
                     if (!m.Typed(c)) continue;
                     c->SetVisible(!hide && !off);
                     if (off) c->TurnOff();
                     if (!hide && !off) c->TurnOn();
                 }
             }
             self.NotifyParent(m.text, m.verifyMode, m.isValid);
             if (m.verifyMode && matched > 0) m.isValid = true;
             if (m.verifyMode && matched == 0 && !m.isValid) self.LogWarning(kWarningType, m.text);
         }},
        // Hides the children of that name, then tells the parent; verify: invalid and a warning without one.
        {{"hideobj"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             if (m.verifyMode) {
                 if (m.CountNamed() == 0) {
                     m.isValid = false;
                     self.LogWarning(kWarningObject, m.text);
                 }
             } else {
                 for (const auto& c : m.children)
                     if (m.Named(c)) c->SetVisible(false);
             }
             self.NotifyParent(m.text, m.verifyMode, m.isValid);
         }},
        // Adds a global object as a child; verify: the global must exist.
        {{"addglobalobj"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (!m.ActsAfter([&] { return IsGlobalObject(self.context_, m.words.target); })) return;
             if (auto global = GetGlobalObject(self.context_, m.words.target))
                 self.Derived()->AddChildObject(global);
         }},
        // Shows the children of a type; verify: invalid and a warning without one.
        {{"showtype"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             if (m.verifyMode) {
                 if (m.CountTyped() == 0) {
                     m.isValid = false;
                     self.LogWarning(kWarningObject, m.text);
                 }
                 return;
             }
             for (const auto& c : m.children)
                 if (m.Typed(c)) c->SetVisible(true);
         }},
        // Hands the rest of the message to every child of a type; verify: theirs, a warning without one.
        {{"totype"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             const GameObjectPtr sender = self.shared_from_this();
             for (const auto& c : m.children) {
                 if (!m.Typed(c)) continue;
                 std::string inner = m.words.rest;
                 c->HandleMessage(inner, sender, m.verifyMode, m.isValid);
             }
             if (m.verifyMode && m.CountTyped() == 0) self.LogWarning(kWarningType, m.text);
         }},
        // Hands the rest to the first child of that name (the doctor may be the global one); verify: its
        // answer.
        {{"toobj"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             GameObjectPtr target;
             for (const auto& c : m.children) {
                 if (m.Named(c)) {
                     target = c;
                     break;
                 }
             }
             if (!target && Is(m.words.target, "doctor")) target = GetGlobalObject(self.context_, "doctor");
             if (!target) return;
             std::string inner = m.words.rest;
             target->HandleMessage(inner, self.shared_from_this(), m.verifyMode, m.isValid);
         }},
        // Goes up to the router.
        {{"toscreen"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) { self.NotifyParent(m.text, m.verifyMode, m.isValid); }},
        // Runs a temporary state; verify: the state must exist.
        {{"runstate"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (!m.ActsAfter([&] { return self.StateCheck(m.words.target); })) return;
             self.RunTemporaryState(m.words.target);
         }},
        // Enters a state; verify: the state must exist.
        {{"processstate", "changestate"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (!m.ActsAfter([&] { return self.StateCheck(m.words.target); })) return;
             self.Derived()->ProcessState(m.words.target);
         }},
        // A screen change goes up to the router.
        {{"cs"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) { self.NotifyParent(m.text, m.verifyMode, m.isValid); }},
        // Starts a particle effect by name.
        {{"specialeffect"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.words.hasTarget) self.StartSpecialEffect(m.words.target);
         }},
        // Removes the children of that name, or asks the parent when there are none; verify: valid when some
        // were here, else the parent's answer.
        {{"removeobj"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             const size_t matched = m.CountNamed();
             for (const auto& c : m.children)
                 if (m.Named(c)) self.Derived()->RemoveChild(c->ObjectName());
             if (matched == 0) {
                 self.NotifyParent(m.text, m.verifyMode, m.isValid);
             } else if (m.verifyMode) {
                 m.isValid = true;
             }
         }},
        // Moves on to the next numbered state.
        {{"incrementstate"},
         M::Equals,
         [](GenericGameObject& self, Handled&) {
             bool own = false;
             self.Derived()->Interpret("change <incrementstate>", false, own);
         }},
        // Has the doctor run the state of the same name as this object's current one.
        {{"rundoctorstate"},
         M::Equals,
         [](GenericGameObject& self, Handled&) {
             bool own = false;
             self.Derived()->Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>", false, own);
         }},
        // Taken and ignored.
        {{"getcoords"}, M::Equals, [](GenericGameObject&, Handled&) {}},
    };
    return rows;
}

void GenericGameObject::HandleMessage(std::string& message, const GameObjectPtr& /*child*/, bool verifyMode,
                                      bool& isValid) {
    Handled handled{message, Split(message), m_Children.Snapshot(), verifyMode, isValid};
    for (const MessageRow& row : MessageRows()) {
        if (!row.Takes(handled.words.command)) continue;
        row.handle(*this, handled);
        return;
    }
    // Anything else goes up to the parent.
    NotifyParent(message, verifyMode, isValid);
}

}  // namespace pellavan

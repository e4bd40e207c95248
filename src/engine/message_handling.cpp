#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/global_lookups.h"
#include "engine/obj_state.h"
#include "text/scratch_text.h"
#include "text/string_functions.h"
#include "text/testing_object.h"

namespace pellavan {

namespace {

constexpr const char* kWarningType = " Warning: Did not Find the type requested by the message ";
constexpr const char* kWarningObject = " Warning: Did not Find the object requested by the message ";

// The words of a message: the command and the target, and where the rest begins. Empty words (doubled,
// leading or trailing underscores) do not count. The views point into the message, which no row changes
// before it has read them.
struct MessageWords {
    std::string_view command;
    std::string target;
    bool hasTarget = false;
    std::string_view tail;  // the message from the third word on, empty words still in it

    // The words from the third on, joined again with "_": the inner message of "toobj" and "totype".
    void RestInto(std::string& out) const {
        out.clear();
        for (size_t start = 0; start < tail.size();) {
            size_t end = tail.find('_', start);
            if (end == std::string_view::npos) end = tail.size();
            if (end > start) {
                if (!out.empty()) out += '_';
                out.append(tail.substr(start, end - start));
            }
            start = end + 1;
        }
    }
};

MessageWords Split(std::string_view message) {
    MessageWords result;
    size_t start = 0;
    for (size_t index = 0; start < message.size() && index < 2;) {
        size_t end = message.find('_', start);
        if (end == std::string_view::npos) end = message.size();
        if (end > start) {
            const std::string_view word = message.substr(start, end - start);
            if (index++ == 0) {
                result.command = word;
            } else {
                result.target = word;
                result.hasTarget = true;
            }
        }
        start = end + 1;
    }
    if (start < message.size()) result.tail = message.substr(start);
    return result;
}

bool Has(std::string_view word, std::string_view text) {
    return ContainsIgnoreCase(word, text);
}
bool Is(std::string_view word, std::string_view text) {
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
    const ChildList& live;
    bool verifyMode;
    bool& isValid;
    std::optional<std::vector<GameObjectPtr>> snapshot;

    // Taken on first use, which every row reaches before it changes anything: the same as when it came.
    const std::vector<GameObjectPtr>& Children() {
        if (!snapshot) snapshot = live.Snapshot();
        return *snapshot;
    }

    bool Named(const GameObjectPtr& c) const { return EqualsIgnoreCase(c->ObjectName(), words.target); }
    bool Typed(const GameObjectPtr& c) const { return EqualsIgnoreCase(c->ObjectType(), words.target); }
    size_t CountNamed() {
        const auto& children = Children();
        return std::count_if(children.begin(), children.end(), [&](auto& c) { return Named(c); });
    }
    size_t CountTyped() {
        const auto& children = Children();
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
// word, whatever its case) and what it does, verify mode's answer included. The first row that takes a
// message handles it. The words are written in lower case, so they are looked for in the lowered command.
struct GenericGameObject::MessageRow {
    enum class Match { Contains, Equals };
    std::vector<std::string_view> commands;
    Match match;
    void (*handle)(GenericGameObject& self, Handled& m);

    bool Takes(std::string_view loweredCommand) const {
        for (const std::string_view word : commands) {
            if (match == Match::Contains ? loweredCommand.find(word) != std::string_view::npos
                                         : loweredCommand == word)
                return true;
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
             for (const auto& c : m.Children())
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
                 for (const auto& c : m.Children()) {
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
                 for (const auto& c : m.Children())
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
             for (const auto& c : m.Children())
                 if (m.Typed(c)) c->SetVisible(true);
         }},
        // Hands the rest of the message to every child of a type; verify: theirs, a warning without one.
        {{"totype"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             const GameObjectPtr sender = self.shared_from_this();
             ScratchText rest;
             m.words.RestInto(rest.text());
             for (const auto& c : m.Children()) {
                 if (!m.Typed(c)) continue;
                 ScratchText inner(rest.text());  // each child may change the text it gets
                 c->HandleMessage(inner.text(), sender, m.verifyMode, m.isValid);
             }
             if (m.verifyMode && m.CountTyped() == 0) self.LogWarning(kWarningType, m.text);
         }},
        // Hands the rest to the first child of that name (the doctor may be the global one); verify: its
        // answer.
        {{"toobj"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             // Nothing has changed since the message came: the live list is the one it came to. The target
             // is held while it handles the message, which may take it out of the list.
             GameObjectPtr target;
             for (const auto& entry : m.live.Entries()) {
                 if (m.Named(entry.value)) {
                     target = entry.value;
                     break;
                 }
             }
             if (!target && Is(m.words.target, "doctor")) target = GetGlobalObject(self.context_, "doctor");
             if (!target) return;
             ScratchText inner;
             m.words.RestInto(inner.text());
             target->HandleMessage(inner.text(), self.shared_from_this(), m.verifyMode, m.isValid);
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
             if (m.words.hasTarget && !self.ChecksOnly(m.verifyMode)) self.StartSpecialEffect(m.words.target);
         }},
        // Removes the children of that name, or asks the parent when there are none; verify: valid when some
        // were here, else the parent's answer.
        {{"removeobj"},
         M::Contains,
         [](GenericGameObject& self, Handled& m) {
             if (m.MissesTarget()) return;
             const size_t matched = m.CountNamed();
             for (const auto& c : m.Children())
                 if (m.Named(c) && !self.ChecksOnly(m.verifyMode))
                     self.Derived()->RemoveChild(c->ObjectName());
             if (matched == 0) {
                 self.NotifyParent(m.text, m.verifyMode, m.isValid);
             } else if (m.verifyMode) {
                 m.isValid = true;
             }
         }},
        // Moves on to the next numbered state.
        {{"incrementstate"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (self.ChecksOnly(m.verifyMode)) return;
             bool own = false;
             self.Derived()->Interpret("change <incrementstate>", false, own);
         }},
        // Has the doctor run the state of the same name as this object's current one.
        {{"rundoctorstate"},
         M::Equals,
         [](GenericGameObject& self, Handled& m) {
             if (self.ChecksOnly(m.verifyMode)) return;
             bool own = false;
             self.Derived()->Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>", false, own);
         }},
        // Taken and ignored.
        {{"getcoords"}, M::Equals, [](GenericGameObject&, Handled&) {}},
    };
    return rows;
}

const GenericGameObject::MessageRow* GenericGameObject::FirstRowTaking(std::string_view loweredCommand) {
    for (const MessageRow& row : MessageRows()) {
        if (row.Takes(loweredCommand)) return &row;
    }
    return nullptr;
}

const GenericGameObject::MessageRow* GenericGameObject::RowForCommand(std::string_view command) {
    // The row a command selects depends only on the command in lower case. Nearly every message's command
    // is one of the rows' own words, so each of those is looked up once, here, and kept with its row under
    // its first letter; any other command is tried against the rows in order.
    using Known = std::pair<std::string_view, const MessageRow*>;
    static const auto known = [] {
        std::array<std::vector<Known>, 26> byLetter;
        for (const MessageRow& row : MessageRows()) {
            for (const std::string_view word : row.commands)
                byLetter[static_cast<size_t>(word[0] - 'a')].emplace_back(word, FirstRowTaking(word));
        }
        return byLetter;
    }();
    const char letter = command.empty() ? '\0' : FoldCase(command[0]);
    if (letter >= 'a' && letter <= 'z') {
        for (const auto& [word, row] : known[static_cast<size_t>(letter - 'a')]) {
            if (word.size() == command.size() && EqualsIgnoreCase(word, command)) return row;
        }
    }
    return FirstRowTaking(ToLower(command));
}

void GenericGameObject::HandleMessage(std::string& message, const GameObjectPtr& /*child*/, bool verifyMode,
                                      bool& isValid) {
    if (context_.ExitRequested) return;
    Handled handled{message, Split(message), m_Children, verifyMode, isValid, std::nullopt};
    if (const MessageRow* row = RowForCommand(handled.words.command)) {
        row->handle(*this, handled);
        return;
    }
    // Anything else goes up to the parent.
    NotifyParent(message, verifyMode, isValid);
}

}  // namespace pellavan

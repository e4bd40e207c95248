/*
 * Checks each action line of a game's scripts by interpreting it on its own object, and reports
 * the lines that fail with a reason built from the verb. CheckTree visits each object in the tree
 * once. CheckObject runs the script-trap warnings and then walks each script's command tree, and
 * CheckStatement interprets each action line it finds. Along the way, mtp messages add to the set
 * of screens the game can enter, which starts with the three the game opens on.
 */
#include "app/statement_check.h"

#include <utility>

#include "app/check_report.h"
#include "app/script_trap_check.h"
#include "engine/command.h"
#include "engine/forwarding_object.h"
#include "engine/generic_game_object.h"
#include "engine/obj_state.h"
#include "engine/script_state.h"
#include "media/sound/sound_state.h"
#include "platform/exit_signal.h"
#include "shell/game_context.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

GenericGameObject* GenericOf(const GameObjectPtr& object) {
    // A forwarding wrapper is looked through to the object it holds; objects of any other kind
    // give null and are not checked.
    if (auto* kind = dynamic_cast<ForwardingObject*>(object.get())) return kind->Inner().get();
    return dynamic_cast<GenericGameObject*>(object.get());
}

bool Is(const std::string& word, const char* keyword) {
    return EqualsIgnoreCase(word, keyword);
}

}  // namespace

StatementCheck::StatementCheck(GameContext& context, CheckReport& report)
    : context_(context), report_(report) {
    // The game starts on these; the "valuescreen" message enters the reminder screens.
    entered_ = {"introscreen", "tools", "cursors"};
}

void StatementCheck::CheckTree(const GameObjectPtr& root) {
    // A tree may hold the same global object twice, and a broken one may even hold itself.
    std::set<const GameObject*> seen;
    // Depth-first walk on an explicit stack; seen ensures each object is checked once and keeps a
    // cycle from looping forever.
    std::vector<GameObjectPtr> pending{root};
    while (!pending.empty()) {
        const GameObjectPtr object = pending.back();
        pending.pop_back();
        if (!object || !seen.insert(object.get()).second) continue;
        if (auto* generic = GenericOf(object)) CheckObject(object, *generic);
        // Children are read after the object's own check, so children added during that check are
        // walked too.
        for (const auto& child : object->Children().Snapshot()) pending.push_back(child);
    }
}

void StatementCheck::CheckObject(const GameObjectPtr& object, GenericGameObject& generic) {
    for (const auto& script : generic.ScriptStates().Snapshot()) {
        if (!script) continue;
        CheckScriptTraps(script->Lines(), report_);
        CheckCommand(script->Root(), script->Lines(), object, generic);
    }
}

void StatementCheck::CheckCommand(const Command& command, const std::vector<ScriptLine>& lines,
                                  const GameObjectPtr& object, GenericGameObject& generic) {
    // Command lines are 1-based indices into lines; a command whose line is 0 or past the end is
    // not checked, but its children still are.
    if (command.Type() == "action" && command.Line() >= 1 && command.Line() <= lines.size())
        CheckStatement(lines[command.Line() - 1], object, generic);
    for (const Command& child : command.Children()) CheckCommand(child, lines, object, generic);
}

void StatementCheck::CheckStatement(const ScriptLine& line, const GameObjectPtr& object,
                                    GenericGameObject& generic) {
    const auto words = SplitWords(line.text, " ");
    if (words.empty()) return;  // a blank line does nothing
    const std::string& verb = words[0];
    // The second word is read with the object's directives replaced; a line of one word gives "".
    const std::string word = words.size() >= 2 ? generic.ReplaceDirectives(words[1]) : "";
    // A puzzle piece's question sound depends on the puzzle's state at play.
    if (Is(verb, "runsound") && ContainsIgnoreCase(word, "<puzzlestate>")) return;
    // Screens are noted before the statement runs, so the screens an mtp names count as entered
    // even when the statement fails.
    if (Is(verb, "mtp")) NoteEnteredScreens(word);
    bool valid = true;
    try {
        // An ExitSignal thrown while interpreting marks the statement invalid instead of ending
        // the check.
        object->Interpret(line.text, true, valid);
    } catch (const ExitSignal&) {
        valid = false;
    }
    // A statement that ends the game is reported as one that cannot be checked, and the check goes on.
    if (std::exchange(context_.ExitRequested, false)) valid = false;
    if (valid) return;
    report_.Add(line.place.file, line.place.line, true, Why(verb, word, object));
}

std::string StatementCheck::Why(const std::string& verb, const std::string& word,
                                const GameObjectPtr& object) const {
    const std::string who = "object '" + object->ObjectName() + "'";
    // Only these four verbs get a specific reason; any other verb is reported as not a statement.
    const bool known = Is(verb, "change") || Is(verb, "runstate") || Is(verb, "runsound") || Is(verb, "mtp");
    if (!known)
        return "'" + verb + "' is not a statement (change, runstate, runsound, mtp or a showtype_ message)";
    if (word.empty()) return "'" + verb + "' needs a second word";
    auto soundFault = [&](const std::string& sound) {
        const auto found = object->QuerySoundState(sound);
        if (!found) return who + " has no sound '" + sound + "'";
        return "sound '" + sound + "' of " + who + " has no file to play";
    };
    if (Is(verb, "runsound")) return soundFault(word);
    if (Is(verb, "mtp")) return "no object accepts the message '" + word + "' sent by " + who;
    const auto state = object->QueryObjState(word);
    if (!state) return who + " has no state '" + word + "'";
    // The sound is blamed only when it is neither "nothing" nor "unchanged" and is either unknown
    // to the object or names a file that does not exist; otherwise the animation is blamed.
    if (!Is(state->SoundState, "nothing") && !Is(state->SoundState, "unchanged") &&
        (!object->QuerySoundState(state->SoundState) ||
         !context_.files.FileExists(object->QuerySoundState(state->SoundState)->Sound)))
        return "state '" + word + "' plays sound '" + state->SoundState +
               "': " + soundFault(state->SoundState);
    return "state '" + word + "' of " + who + " shows animation '" + state->AnimationState +
           "', which is missing or names a frame that is missing or too large";
}

void StatementCheck::NoteEnteredScreens(const std::string& message) {
    const auto words = SplitWords(message, "_");
    // A word that follows "cs" or "subgame" in the underscore-split message is a screen name:
    // "cs_Map_x" adds "map". The bound i + 1 skips the last word, which has no word after it.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (Is(words[i], "cs") || Is(words[i], "subgame")) entered_.insert(ToLower(words[i + 1]));
    }
    // A message that contains valuescreen anywhere, in any case, adds all three reminder screens.
    if (ContainsIgnoreCase(message, "valuescreen")) {
        for (const char* reminder : {"reminderscreen1", "reminderscreen2", "reminderscreen3"})
            entered_.insert(reminder);
    }
}

}  // namespace pellavan

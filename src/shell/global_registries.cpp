/*
 * Fills the global registries from the game's Info lists: sound states and script states come from
 * multi-line records, and game and hotspot objects come from lists of header files. A registry
 * that does not exist yet is made on first use. A duplicate name keeps the first entry and is
 * reported against the list file. Sounds and objects step the progress window once per entry;
 * script states do not step it. Objects are built with the context's logic layer as their parent.
 */
#include "shell/global_registries.h"

#include "engine/object_creation.h"
#include "engine/script_files.h"
#include "engine/script_state.h"
#include "logic/game_logic_layer.h"
#include "media/sound/sound_state.h"
#include "shell/game_context.h"
#include "shell/progress_window.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"

namespace pellavan {

namespace {

void Tick(GameContext& context) {
    // The progress window is optional; without one, loading goes on with no ticks.
    if (context.ProgressBar) context.ProgressBar->RegisterTick();
}

// Items are keyed by name; of two equal names (without regard to case) the first stays.
template <class T>
void Register(std::optional<KeyedList<T>>& list, const std::string& name, T item,
              const DataFileReader& reader) {
    // A registry that CreateGlobalRegistries has not made is made here, empty.
    if (!list) list.emplace();
    // When Add returns false, the name (case aside) is already listed; the new item is dropped and
    // the warning is raised against the reader's file.
    if (!list->Add(name, std::move(item)))
        reader.Warn("'" + name + "' is already registered; the first one stays");
}

void LoadObjectList(GameContext& context, const std::string& listFile) {
    DataFileReader reader(context, context.GamePath + listFile);
    for (std::string line; reader.Next(line);) {
        if (line.empty()) continue;  // a blank line names no header
        auto object =
            CreateGameObject(context, context.GamePath + line, ParentRef::Of(context.TheLogicLayer));
        // A header that builds nothing is not registered, but it still ticks the progress window.
        if (object) Register(context.GlobalObjects, object->ObjectName(), object, reader);
        Tick(context);
    }
}

}  // namespace

void LoadGlobalSoundStates(GameContext& context) {
    DataFileReader reader(context, context.GamePath + "\\Info\\globalsoundstates.txt");
    for (std::string name; reader.Next(name);) {
        // A blank name at the end of the file is a trailing line and ends the list; a blank name
        // elsewhere is read as a record.
        if (name.empty() && reader.AtEnd()) break;
        // Taken before the sound-file line is read, so that CheckSoundFile can point at the line
        // that names the file.
        const int fileLine = reader.LineNumber() + 1;
        std::string file, loop, unused;
        // Each record has four lines: name, sound file, loop state and one ignored line. A record
        // cut short ends the whole list, and that record is dropped.
        if (!reader.NextOfRecord(file, "sound record") || !reader.NextOfRecord(loop, "sound record") ||
            !reader.NextOfRecord(unused, "sound record"))
            break;
        auto sound = std::make_shared<SoundState>(context, name);
        // The file reference is resolved against its object directory, then placed under the game
        // folder.
        const std::string path =
            context.GamePath + ResolvePathDirectives(GetObjectDirectory(context.GamePath, file), file);
        sound->Initialize(path, true);
        CheckSoundFile(context, *sound, reader.Path(), fileLine);
        sound->SetLoopState(loop);
        Register(context.GlobalSoundStates, name, sound, reader);
        Tick(context);
    }
}

void LoadGlobalScriptStates(GameContext& context) {
    DataFileReader reader(context, context.GamePath + "\\Info\\globalscriptstates.txt");
    for (std::string name; reader.Next(name);) {
        if (name.empty() && reader.AtEnd()) break;
        std::string file, unused;
        // Script records have three lines: name, script file and one ignored line.
        if (!reader.NextOfRecord(file, "script record") || !reader.NextOfRecord(unused, "script record"))
            break;
        auto script = std::make_shared<ScriptState>(name);
        const std::string path =
            context.GamePath + ResolvePathDirectives(GetObjectDirectory(context.GamePath, file), file);
        // Subscripts name their file as AppendFileLines does: relative to the game folder or the global
        // folder.
        auto subscript = [&context](const std::string& reference) {
            return context.GamePath +
                   ResolvePathDirectives(GetObjectDirectory(context.GamePath, reference), reference);
        };
        // Parse reports to the context's log, and the script is registered afterwards without any
        // check of the parse result.
        script->Parse(CollectScriptLines(context, path, true, subscript), &context.log);
        Register(context.GlobalScriptStates, name, script, reader);
    }
}

void LoadGlobalGameObjects(GameContext& context) {
    // Uses the same loader as the hotspot list; only the list file differs.
    LoadObjectList(context, "\\Info\\globalgameobjects.txt");
}

void LoadGlobalHotspotObjects(GameContext& context) {
    LoadObjectList(context, "\\Info\\globalHotspotobjects.txt");
}

void CreateGlobalRegistries(GameContext& context) {
    // emplace replaces each list with a fresh empty one, so calling this again discards any
    // entries already loaded.
    context.GlobalObjects.emplace();
    context.GlobalSoundStates.emplace();
    context.GlobalScriptStates.emplace();
    context.GlobalPictures.emplace();
    context.AnimationTimers.emplace();
}

}  // namespace pellavan

/*
 * Loads a generic object from what its header gave: it records the type, name, folder and parent,
 * reads the data file whose lines name the states, animation, sounds and scripts files, sizes the
 * object from its first frame, applies the header's preferences, and then builds the children.
 * Every file name read goes through LoadCurrentDirectory, so it depends on m_strDirectory and the
 * object's name and type being set first. Children are built through CreateGameObject with this
 * object as parent, and that call comes back into LoadObject, so loading walks down the tree.
 * Sounds and scripts go into per-object tables keyed by name, and "globalsound_" or
 * "globalscript_" records are taken from the shared lists instead of built.
 */
#include <string>

#include "engine/animation_frame.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/global_lookups.h"
#include "engine/object_creation.h"
#include "engine/preferences.h"
#include "engine/script_files.h"
#include "media/sound/dshow_obj.h"
#include "media/sound/sound_state.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// The word "nothing", in any case, marks a file line that names no file.
bool IsNothing(const std::string& name) {
    return EqualsIgnoreCase(name, "nothing");
}
}  // namespace

void GenericGameObject::LoadObject(LoadRequest& request) {
    // What the header said: the kind it works for, its folder, type, name, depth and size.
    m_ptrDerivedObject = request.derivedObject;
    // The folder is that of the data file, not the header, so directory directives in the data,
    // sounds and scripts files resolve against it.
    m_strDirectory = GetObjectDirectory(context_.GamePath, request.dataFileName);
    m_ObjectType = request.objType;
    m_ObjectName = request.objName;
    m_xpos = 0;
    m_ypos = 0;
    m_Parent = request.parent;
    // The data file and the files it names, named by the header's line 7.
    {
        // The scoped mark sets context_.Reading to the header's data-file line only while the data
        // file loads; the braces end it before the children line is marked.
        const ReadingAt at(context_.Reading, request.preferencesFile, kHeaderDataLine);
        LoadDataFile(request.dataFileName);
    }
    // The first frame decides the size; without frames the object fills the screen.
    m_strCurrAnimState.clear();
    // Without a first frame the object is 800 by 600.
    m_width = 800;
    m_height = 600;
    if (m_ptrFirstFrame) {
        const AnimationFrame& first = *m_ptrFirstFrame;
        // The frame-set size wins when either half is nonzero: FrameSetWidth 300 with
        // FrameSetHeight 0 gives a width of 300 and a height of 0.
        const bool setSize = first.FrameSetWidth != 0 || first.FrameSetHeight != 0;
        m_width = SaturateInt16(setSize ? first.FrameSetWidth : first.width);
        m_height = SaturateInt16(setSize ? first.FrameSetHeight : first.height);
    }
    // The sizes the header gave are replaced in the caller's request by the sizes found here.
    request.width = m_width;
    request.height = m_height;
    m_nLoadWidth = m_width;
    m_nLoadHeight = m_height;
    // The header's preferences, then the children.
    ApplyPreferences(*Derived(), request.preferences,
                     {context_.log, request.preferencesFile, request.preferencesLine});
    // This mark lasts until LoadObject returns, so it covers the whole children load.
    const ReadingAt at(context_.Reading, request.preferencesFile, kHeaderChildrenLine);
    LoadChildrenObjects(request.childrenFile);
}

void GenericGameObject::LoadDataFile(const std::string& path) {
    // The path arrives with GamePath in front; removing it leaves the line as written, and
    // "nothing" means no files at all.
    if (IsNothing(SF_remove(path, context_.GamePath))) return;  // an object without files of its own
    DataFileReader reader(context_, path);
    if (!reader.IsOpen()) return;
    using Loader = void (GenericGameObject::*)(const std::string&);
    // The order is fixed: the first line names the states file, then animation, sounds and
    // scripts. A short file stops at its first missing line, after the earlier files have loaded;
    // a "nothing" line skips only its own loader.
    const Loader loaders[] = {&GenericGameObject::LoadStatesFile, &GenericGameObject::LoadAnimationFile,
                              &GenericGameObject::LoadSoundsFile, &GenericGameObject::LoadScriptsList};
    for (Loader loader : loaders) {
        std::string line;
        if (!reader.Next(line)) {
            reader.Warn("the data file ends early; the missing files count as \"nothing\"");
            return;
        }
        const std::string file = LoadCurrentDirectory(line);
        if (!IsNothing(file)) (this->*loader)(context_.GamePath + file);
    }
}

std::string GenericGameObject::LoadCurrentDirectory(const std::string& fileName) {
    // The directory directive.
    std::string result = ResolvePathDirectives(m_strDirectory, fileName);
    // One object-name directive, chosen by what the name as given contains.
    if (ContainsIgnoreCase(fileName, "<RootObjectName>\\")) {
        // Only the first directive found, tested on the name as given, is replaced. For an object
        // named "hammertool", "<RootObjectName>\hit.wav" becomes "hammer\hit.wav" after the folder
        // is resolved.
        result = SF_replace(result, "<RootObjectName>\\", RootObjectName(m_ObjectName) + "\\");
    } else if (ContainsIgnoreCase(fileName, "<ObjectName>")) {
        result = SF_replace(result, "<ObjectName>", m_ObjectName);
    } else if (ContainsIgnoreCase(fileName, "<ObjectType>")) {
        result = SF_replace(result, "<ObjectType>", m_ObjectType);
    }
    return result;
}

void GenericGameObject::LoadChildrenObjects(const std::string& fileName) {
    // The children file was resolved against the header's folder by CreateGameObject; an empty or
    // "nothing" name gives no children.
    if (fileName.empty() || IsNothing(fileName)) return;
    DataFileReader reader(context_, context_.GamePath + fileName);
    ReadChildren(reader);
}

void GenericGameObject::ReadChildren(DataFileReader& reader) {
    const GameObjectPtr self = Derived();
    for (std::string raw; reader.Next(raw);) {
        // The first word of the trimmed line.
        const size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos) continue;  // blank lines name no child
        // Only spaces are trimmed; a tab stays part of the line.
        const std::string line = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
        const std::string word = line.substr(0, line.find(' '));
        // A global object, or a header file to build.
        GameObjectPtr child;
        // The whole line is searched, but the global's name is the second "_" part of the first
        // word: "GlobalObject_cursor visible_on" asks for "cursor".
        const bool global = ContainsIgnoreCase(line, "GlobalObject");
        if (global) {
            const auto parts = SplitWords(word, "_");
            if (parts.size() >= 2) child = GetGlobalObject(context_, parts[1]);
        } else {
            // Each child gets this object as parent; the nesting limit and the repeat check in
            // CreateGameObject bound the recursion.
            child = CreateGameObject(context_, context_.GamePath + LoadCurrentDirectory(word),
                                     ParentRef::Of(self));
        }
        // The line is the child's second set of preferences.
        if (!child) continue;
        if (global && context_.OnGlobalPlaced)
            context_.OnGlobalPlaced(child->ObjectName(), line, {reader.Path(), reader.LineNumber()});
        // The whole line is passed, path word included; ApplyPreferences skips that word unless
        // its first "_" part is a known key.
        ApplyPreferences(*child, line, {reader.Log(), reader.Path(), reader.LineNumber()});
        self->AddChildObject(child);
    }
}

void GenericGameObject::LoadSoundsFile(const std::string& path) {
    DataFileReader reader(context_, path);
    ReadSounds(reader);
}

void GenericGameObject::ReadSounds(DataFileReader& reader) {
    m_ptrDShowObj = std::make_shared<DShowObj>(context_);
    for (std::string name; reader.Next(name);) {
        if (name.empty() && reader.AtEnd()) break;  // a blank last line is no record
        // The file line follows the name line, so its number is one past the line just read.
        const int fileLine = reader.LineNumber() + 1;
        std::string file, loop, options;
        // A record is four lines: name, file, loop and options. A cut-short record ends the
        // reading.
        if (!reader.NextOfRecord(file, "sound record") || !reader.NextOfRecord(loop, "sound record") ||
            !reader.NextOfRecord(options, "sound record"))
            break;
        file = SF_replace(file, "<objectname>", m_ObjectName);
        std::shared_ptr<SoundState> sound;
        std::string key = name;
        // A "globalsound_" name takes the shared sound under its own name; a "globalsound_" file
        // takes it under this record's name; otherwise the object builds its own.
        if (ContainsIgnoreCase(name, "globalsound_")) {
            sound = GetGlobalSoundState(context_, SF_remove(name, "globalsound_"));
            if (sound) key = sound->Name;
        } else if (ContainsIgnoreCase(file, "globalsound_")) {
            sound = GetGlobalSoundState(context_, SF_remove(file, "globalsound_"));
        } else {
            sound = std::make_shared<SoundState>(context_, name);
            const std::string full = context_.GamePath + LoadCurrentDirectory(file);
            sound->SetParent(Derived());
            sound->Initialize(full, false);
            CheckSoundFile(context_, *sound, reader.Path(), fileLine);
            sound->SetLoopState(loop);
            for (const auto& option : SplitWords(options, " ")) {
                const auto parts = SplitWords(option, "_");
                // An options word whose first "_" part is "load" loads the sound at once.
                if (!parts.empty() && EqualsIgnoreCase(parts[0], "load")) sound->LoadSound();
            }
        }
        // Only a global lookup can come back empty here.
        if (!sound) {
            reader.Warn("no global sound '" + name + "' is registered; the record is skipped");
            continue;
        }
        m_ptrSoundStates.Add(key, sound);
    }
}

void GenericGameObject::LoadScriptsList(const std::string& path) {
    DataFileReader reader(context_, path);
    ReadScriptsList(reader);
}

void GenericGameObject::ReadScriptsList(DataFileReader& reader) {
    // A record is a name line, a file line and a separator line.
    for (std::string name; reader.Next(name);) {
        if (name.empty() && reader.AtEnd()) break;
        // The name may carry the object's own name and type.
        if (ContainsIgnoreCase(name, "<object")) {
            name = SF_replace(SF_replace(name, "<objectname>", m_ObjectName), "<objecttype>", m_ObjectType);
        }
        std::string file;
        if (!reader.NextOfRecord(file, "script record")) break;
        std::shared_ptr<ScriptState> script;
        std::string key = name;
        if (ContainsIgnoreCase(name, "globalscript_")) {
            // A shared script from the global list.
            key = SF_remove(name, "globalscript_");
            script = GetGlobalScriptState(context_, key);
            // The record is dropped, but its separator is still read below, so the next record
            // starts on the right line.
            if (!script) reader.Warn("no global script '" + key + "' is registered; the record is skipped");
        } else {
            // The object's own script file, with its subscripts in place.
            if (ContainsIgnoreCase(file, "<object")) file = SF_replace(file, "<objectname>", m_ObjectName);
            script = std::make_shared<ScriptState>(name);
            // Subscript names resolve against this object's folder and directives, as the script
            // file does.
            auto resolve = [this](const std::string& word) {
                return context_.GamePath + LoadCurrentDirectory(word);
            };
            script->Parse(
                CollectScriptLines(context_, context_.GamePath + LoadCurrentDirectory(file), false, resolve),
                &context_.log);
        }
        // The separator line.
        std::string separator;
        // Read whatever it holds, so every record takes three lines.
        reader.Next(separator);
        if (script) m_ptrScriptStates.Add(key, script);
    }
}

}  // namespace pellavan

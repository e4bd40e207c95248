#include "engine/object_creation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// A header number: the leading number of line `n` (from 1), rounded down, as a 16-bit integer. A number the
// field cannot hold, or a negative size, is warned about at its line.
int16_t HeaderNumber(const DataPlace& file, const std::string (&lines)[9], int n, const char* field,
                     bool size) {
    const std::string& line = lines[n - 1];
    const auto number =
        static_cast<long long>(std::floor(std::fmax(std::fmin(LeadingNumber(line), 1e9), -1e9)));
    const int16_t taken = SaturateInt16(number);
    const DataPlace place{file.log, file.file, n};
    if (taken != number) {
        place.Warn(std::string(field) + " '" + line + "' is outside -32768 to 32767; taken as " +
                   std::to_string(taken));
    } else if (size && number < 0) {
        place.Warn(std::string(field) + " '" + line + "' is negative");
    }
    return taken;
}

}  // namespace

std::string RootObjectName(const std::string& objectName) {
    return SF_remove(SF_remove(SF_remove(objectName, "tool"), "cursor"), "object");
}

GameObjectPtr CreateGameObject(EngineContext& context, const std::string& headerPath,
                               const ParentRef& parent) {
    // The nine header lines; references resolve against the header's own folder.
    if (context.LoadingHeaders.size() >= kDeepestNesting) {
        WarnData(context, headerPath,
                 "the object would be nested more than " + std::to_string(kDeepestNesting) +
                     " deep; it is left out");
        return nullptr;
    }
    const std::string directory = GetObjectDirectory(context.GamePath, headerPath);
    DataFileReader reader(context, headerPath);
    if (!reader.IsOpen()) return nullptr;
    std::string lines[9];
    int read = 0;
    while (read < 9 && reader.Next(lines[read])) ++read;
    if (read < 8) {
        reader.Warn("the header ends before its children-file line; no object is built");
        return nullptr;
    }
    // The kind.
    GameObjectPtr object = context.MakeKind ? context.MakeKind(lines[0]) : nullptr;
    if (!object) {
        context.log.Warn(headerPath, 1,
                         "type word '" + lines[0] + "' names no object kind; no object is built");
        return nullptr;
    }
    // Load it, with the kind itself as the object the generic one works for. An object whose children
    // include itself (directly or further down) would load forever: that child is left out.
    // Compared as the game names files (any case, either slash), without asking the disk again.
    std::string key = ToLower(headerPath);
    std::replace(key.begin(), key.end(), '/', '\\');
    for (const auto& loading : context.LoadingHeaders) {
        if (loading == key) {
            WarnData(context, headerPath,
                     "the object is already being loaded (its children name it again); it is left out");
            return nullptr;
        }
    }
    LoadRequest request;
    request.objType = lines[0];
    request.objName = lines[1];
    const DataPlace header{reader.Log(), reader.Path(), 0};
    request.depth = HeaderNumber(header, lines, 3, "the depth", false);
    request.width = HeaderNumber(header, lines, 5, "the width", true);
    request.height = HeaderNumber(header, lines, 6, "the height", true);
    request.dataFileName = context.GamePath + ResolvePathDirectives(directory, lines[6]);
    request.childrenFile = ResolvePathDirectives(directory, lines[7]);
    request.parent = parent;
    request.derivedObject = object;
    request.preferences = lines[8];
    request.preferencesFile = headerPath;
    request.preferencesLine = 9;
    struct LoadingMark {
        std::vector<std::string>& headers;
        ~LoadingMark() { headers.pop_back(); }
    };
    context.LoadingHeaders.push_back(key);
    const LoadingMark mark{context.LoadingHeaders};
    object->LoadObject(request);
    return object;
}

}  // namespace pellavan

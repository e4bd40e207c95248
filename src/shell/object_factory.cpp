#include "shell/object_factory.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/kinds/body_view_object.h"
#include "engine/kinds/button_object.h"
#include "engine/kinds/menu_object.h"
#include "engine/kinds/patient_object.h"
#include "engine/kinds/question_object.h"
#include "engine/kinds/subgame_object.h"
#include "engine/kinds/tool_object.h"
#include "games/arcade/play_area_object_bkr.h"
#include "games/arcade/play_area_object_bob.h"
#include "games/arcade/play_area_object_shtr.h"
#include "games/arcade/point_system_object.h"
#include "games/puzzle/pie_menu_object.h"
#include "games/puzzle/planet_object.h"
#include "games/puzzle/puzzle_object.h"
#include "games/puzzle/shooting_star.h"
#include "games/puzzle/star_object.h"
#include "games/puzzle/wormhole_object.h"
#include "logic/screen_object.h"
#include "shell/data_file_reader.h"
#include "shell/game_context.h"
#include "shell/game_files.h"
#include "shell/string_functions.h"

namespace pellavan {

namespace {

template <class Kind>
GameObjectPtr Make(GameContext& context) {
    return std::make_shared<Kind>(context);
}

struct KindEntry {
    const char* word;
    GameObjectPtr (*make)(GameContext&);
};

// The type words and the kinds they build; "playareasquare" and every other word build nothing.
constexpr KindEntry kKinds[] = {
    {"hall", Make<ScreenObject>},
    {"overlay", Make<ScreenObject>},
    {"dialog", Make<ButtonObject>},
    {"button", Make<ButtonObject>},
    {"Invention", Make<ButtonObject>},
    {"key", Make<ButtonObject>},
    {"menu", Make<MenuObject>},
    {"doctor", Make<PatientObject>},
    {"patient", Make<PatientObject>},
    {"subgame", Make<SubgameObject>},
    {"tool", Make<ToolObject>},
    {"bodyview", Make<BodyViewObject>},
    {"questionobject", Make<QuestionObject>},
    {"playareablinker", Make<PlayAreaObject_Bkr>},
    {"playareabobbler", Make<PlayAreaObject_Bob>},
    {"playareashooter", Make<PlayAreaObject_Shtr>},
    {"pointsystem", Make<PointSystemObject>},
    {"puzzle", Make<PuzzleObject>},
    {"piemenu", Make<PieMenuObject>},
    {"planetobject", Make<PlanetObject>},
    {"starobject", Make<StarObject>},
    {"wormholeobject", Make<WormholeObject>},
    {"shootingStar", Make<shootingStar>},
};

// A header number: the leading number of the line, rounded down, as a 16-bit integer.
int16_t HeaderNumber(const std::string& line) {
    return SaturateInt16(static_cast<long long>(std::floor(std::fmax(std::fmin(LeadingNumber(line), 1e9), -1e9))));
}

}  // namespace

GameObjectPtr MakeObjectKind(GameContext& context, const std::string& typeWord) {
    for (const auto& entry : kKinds) {
        if (EqualsIgnoreCase(typeWord, entry.word)) return entry.make(context);
    }
    return nullptr;
}

std::string RootObjectName(const std::string& objectName) {
    return SF_remove(SF_remove(SF_remove(objectName, "tool"), "cursor"), "object");
}

GameObjectPtr CreateGameObject(GameContext& context, const std::string& headerPath, int32_t surface,
                               const ParentRef& parent) {
    // 1. and 2. The nine header lines; references resolve against the header's own folder.
    if (context.LoadingHeaders.size() >= kDeepestNesting) {
        WarnData(headerPath, "the object would be nested more than " + std::to_string(kDeepestNesting) +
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
    // 3. The kind.
    GameObjectPtr object = MakeObjectKind(context, lines[0]);
    if (!object) {
        WarnData(headerPath, "type word '" + lines[0] + "' names no object kind; no object is built");
        return nullptr;
    }
    // 4. Load it, with the kind itself as the object the generic one works for. An object whose children
    //    include itself (directly or further down) would load forever: that child is left out.
    // Compared as the game names files (any case, either slash), without asking the disk again.
    std::string key = ToLower(headerPath);
    std::replace(key.begin(), key.end(), '/', '\\');
    for (const auto& loading : context.LoadingHeaders) {
        if (loading == key) {
            WarnData(headerPath, "the object is already being loaded (its children name it again); it is left out");
            return nullptr;
        }
    }
    LoadRequest request;
    request.objType = lines[0];
    request.objName = lines[1];
    request.depth = HeaderNumber(lines[2]);
    request.width = HeaderNumber(lines[4]);
    request.height = HeaderNumber(lines[5]);
    request.dataFileName = context.GamePath + ResolvePathDirectives(directory, lines[6]);
    request.childrenFile = ResolvePathDirectives(directory, lines[7]);
    request.parent = parent;
    request.derivedObject = object;
    request.preferences = lines[8];
    request.preferencesSource = headerPath + " line 9";
    request.drawingSurfaceNew = surface;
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

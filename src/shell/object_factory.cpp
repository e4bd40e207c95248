/*
 * Maps an object's type word to the kind of game object it builds, using a fixed table searched in
 * order. Each row pairs a word with an instantiation of Make for one kind, so a new kind needs its
 * include and one row. Matching ignores case, so rows spelled with capitals match any spelling. A
 * word found in no row gives nullptr.
 */
#include "shell/object_factory.h"

#include <algorithm>
#include <functional>

#include "engine/engine_context.h"
#include "engine/kinds/body_view_object.h"
#include "engine/kinds/button_object.h"
#include "engine/kinds/menu_object.h"
#include "engine/kinds/patient_object.h"
#include "engine/kinds/question_object.h"
#include "engine/kinds/scoring_object.h"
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
#include "text/string_functions.h"

namespace pellavan {

namespace {

// One function per kind lets the table hold plain function pointers and stay constexpr.
template <class Kind>
GameObjectPtr Make(EngineContext& context) {
    return std::make_shared<Kind>(context);
}

// Several words can share a kind; for example, "hall" and "overlay" both build a ScreenObject.
struct KindEntry {
    const char* word;
    GameObjectPtr (*make)(EngineContext&);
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
    // Not in the system's table: without it no "scoring" child, whom menus send scores to, could exist.
    {"scoring", Make<ScoringObject>},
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

}  // namespace

GameObjectPtr MakeObjectKind(EngineContext& context, const std::string& typeWord) {
    // Linear search over the 24 rows, where the first match wins. "BUTTON" matches the "button"
    // row and builds a ButtonObject, while "PlayAreaSquare" matches no row.
    for (const auto& entry : kKinds) {
        if (EqualsIgnoreCase(typeWord, entry.word)) return entry.make(context);
    }
    // nullptr tells the caller that the word names no kind.
    return nullptr;
}

}  // namespace pellavan

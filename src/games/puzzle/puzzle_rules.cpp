/*
 * Runs one puzzle step and the rule table behind it. UpdateGameData first moves each light or
 * matter piece by its memento's velocity. Then, for each non-movable piece, it finds every other
 * piece whose point 5 pixels inside the top-left corner lies on it, and calls ApplyRule with the
 * non-movable piece and its memento as item and info and the covered piece as piece. ApplyRule
 * walks PuzzleRules in order and runs the first row that matches both the covered piece's type and
 * the item memento's state. Actions redirect, convert or halt the item, celebrate, or end the
 * step, and Goal passes a layer match to Success, which sends messages upward.
 */
#include <algorithm>
#include <cmath>

#include "engine/engine_context.h"
#include "games/puzzle/piece_record.h"
#include "games/puzzle/puzzle_object.h"
#include "games/puzzle/puzzle_piece_memento.h"
#include "media/effects/particle_effect.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
bool Is(const std::string& text, const char* word) {
    return EqualsIgnoreCase(text, word);
}
// The sum is taken in long long, so the operands cannot wrap before SaturateInt16 narrows the
// result.
int16_t Sum(long long a, long long b) {
    return SaturateInt16(a + b);
}
}  // namespace

// The rules a moving item meets, tried in this order for the type of the piece it touches.
struct PuzzleRules {
    using Result = PuzzleObject::RuleResult;
    using Condition = bool (*)(const std::string& state);
    using Action = Result (*)(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info,
                              GameObject& piece);

    struct Row {
        const char* type;
        bool byContainment;  // "filter" and "factory" are words inside the type
        Condition condition;
        Action action;
    };

    // Used for catch-all rows that follow a state-specific row of the same type.
    static bool Any(const std::string&) { return true; }

    static void Halt(PuzzlePieceMemento& info) {
        info.m_nVelocityX = 0;
        info.m_nVelocityY = 0;
    }
    // Sets the new velocity, places the item and celebrates the piece, in that order.
    static void Send(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info, int16_t vx, int16_t vy,
                     int16_t x, int16_t y, GameObject& piece) {
        info.m_nVelocityX = vx;
        info.m_nVelocityY = vy;
        item.xval(x);
        item.yval(y);
        puzzle.Celebrate(piece);
    }
    // Out of the right side of the piece, moving right.
    static Result Right(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info, GameObject& piece) {
        // For a piece at x 75 with width 48, the item goes to x 133 at the piece's y, with
        // velocity (10, 0).
        Send(puzzle, item, info, 10, 0, Sum(piece.xpos(), piece.width() + 10), piece.ypos(), piece);
        return Result::Next;
    }
    // Out of the bottom of the piece, moving down.
    static Result Down(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info, GameObject& piece) {
        Send(puzzle, item, info, 0, 10, piece.xpos(), Sum(piece.ypos(), piece.height() + 10), piece);
        return Result::Next;
    }
    // Out of the top of the piece, moving up.
    static Result Up(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info, GameObject& piece) {
        // For a piece at y 90 with height 48, the item goes to y 32, with velocity (0, -10).
        Send(puzzle, item, info, 0, -10, piece.xpos(), Sum(piece.ypos(), -piece.height() - 10), piece);
        return Result::Next;
    }
    // The item takes a new state and comes out past the piece, still moving as it did.
    template <const char* State>
    static Result ConvertThrough(PuzzleObject&, GameObject& item, PuzzlePieceMemento& info,
                                 GameObject& piece) {
        info.m_strState = State;
        // The x is the piece's right edge plus the item's x velocity, even for vertical movement.
        // A piece at x 75 with width 48 and velocity 10 gives x 133.
        item.xval(Sum(piece.xpos(), static_cast<long long>(piece.width()) + info.m_nVelocityX));
        item.yval(Sum(piece.ypos(), info.m_nVelocityY));
        return Result::Next;
    }
    // The item takes a new state where it is.
    template <const char* State>
    static Result ConvertHere(PuzzleObject&, GameObject&, PuzzlePieceMemento& info, GameObject&) {
        info.m_strState = State;
        return Result::Next;
    }
    // Besides halting, this stops the whole puzzle, whereas BeepHalt leaves it running.
    static Result BeepStopHalt(PuzzleObject& puzzle, GameObject&, PuzzlePieceMemento& info, GameObject&) {
        puzzle.Beep();
        puzzle.Stop();
        Halt(info);
        return Result::Next;
    }
    static Result BeepHalt(PuzzleObject& puzzle, GameObject&, PuzzlePieceMemento& info, GameObject&) {
        puzzle.Beep();
        Halt(info);
        return Result::Next;
    }
    static Result Nothing(PuzzleObject&, GameObject&, PuzzlePieceMemento&, GameObject&) {
        return Result::Next;
    }
    // End stops the whole step, so no later pieces meet anything this step.
    static Result Goal(PuzzleObject& puzzle, GameObject& item, PuzzlePieceMemento& info, GameObject& goal) {
        puzzle.Beep();
        puzzle.Stop();
        Halt(info);
        item.xval(goal.xpos());
        item.yval(goal.ypos());
        const auto goalInfo = PuzzlePieceInfo(goal);
        // Success needs the goal to have a memento and the layers to match; otherwise the item
        // only halts on the goal.
        if (goalInfo && PuzzleObject::LayersMatch(info, *goalInfo)) puzzle.Success(goal);
        return Result::End;
    }
    // The text of the piece's type before `word`: the layer a filter or factory deals in.
    static std::string LayerOf(const GameObject& piece, const char* word) {
        return SF_splitLeft(piece.ObjectType(), word);
    }
    static Result Filter(PuzzleObject& puzzle, GameObject&, PuzzlePieceMemento& info, GameObject& piece) {
        // The celebration happens only when a layer was actually removed. End is returned either
        // way, so the step stops at the first filter met.
        if (info.RemoveLayer(LayerOf(piece, "filter"))) puzzle.Celebrate(piece);
        return Result::End;
    }
    static Result Factory(PuzzleObject& puzzle, GameObject&, PuzzlePieceMemento& info, GameObject& piece) {
        // Because AddLayer refuses to repeat the last layer, meeting the same factory again adds
        // nothing and does not celebrate.
        if (info.AddLayer(LayerOf(piece, "factory"))) puzzle.Celebrate(piece);
        return Result::End;
    }

    static constexpr char kLiquid[] = "liquid";
    static constexpr char kGas[] = "gas";
    static constexpr char kSolid[] = "solid";

    // Built once, on the first call. The first matching row wins, so state-specific rows come
    // before the Any row of the same type. For example, "solidtoliquidpipe" converts a "solid"
    // item, and any other state falls to the later BeepStopHalt row.
    static const std::vector<Row>& Table() {
        static const std::vector<Row> rows = {
            {"lpipe", false, Any, Right},
            {"reverselpipe", false, Any, Down},
            {"spipe", false, Any, Up},
            {"leftmirror", false, Any, Right},
            {"rightmirror", false, Any, Down},
            {"solidtoliquidpipe", false, [](const std::string& s) { return Is(s, "solid"); },
             ConvertThrough<kLiquid>},
            {"solidobstacle", false, [](const std::string& s) { return Is(s, "solid"); }, BeepStopHalt},
            {"solidliquidobstacle", false,
             [](const std::string& s) { return Is(s, "solid") || Is(s, "liquid"); }, BeepStopHalt},
            {"allobstacle", false, Any, BeepStopHalt},
            {"solidtoliquidpipe", false, Any, BeepStopHalt},
            {"liquidtogaspipe", false, [](const std::string& s) { return Is(s, "liquid"); },
             ConvertThrough<kGas>},
            {"liquidtogaspipe", false, Any, BeepStopHalt},
            {"gastoliquidpipe", false, [](const std::string& s) { return Is(s, "gas"); },
             ConvertHere<kLiquid>},
            {"gastoliquidpipe", false, Any, BeepHalt},
            {"liquidtosolidpipe", false, [](const std::string& s) { return Is(s, "liquid"); },
             ConvertHere<kSolid>},
            {"liquidtosolidpipe", false, Any, BeepHalt},
            {"BlueBlocker", false, [](const std::string& s) { return !Is(s, "blue"); }, BeepHalt},
            {"YellowBlocker", false, [](const std::string& s) { return !Is(s, "yellow"); }, BeepHalt},
            {"RedBlocker", false, [](const std::string& s) { return !Is(s, "red"); }, BeepHalt},
            {"AllBlocker", false, Any, BeepHalt},
            {"obstacle", false, Any, BeepHalt},
            {"obstaclerock", false, Any, BeepHalt},
            {"BlueAdder", false, Any, Nothing},
            {"BlueSubtractor", false, Any, Nothing},
            {"YellowAdder", false, Any, Nothing},
            {"YellowSubtractor", false, Any, Nothing},
            {"RedAdder", false, Any, Nothing},
            {"RedSubtractor", false, Any, Nothing},
            {"goal", false, Any, Goal},
            {"filter", true, Any, Filter},
            {"factory", true, Any, Factory},
        };
        return rows;
    }
};

PuzzleObject::RuleResult PuzzleObject::ApplyRule(GameObject& item, PuzzlePieceMemento& info,
                                                 GameObject& piece) {
    const std::string type = piece.ObjectType();
    for (const PuzzleRules::Row& row : PuzzleRules::Table()) {
        // Exact rows compare the whole type ignoring case. Containment rows match any type holding
        // the word, such as "bluefilter".
        const bool named = row.byContainment ? ContainsIgnoreCase(type, row.type) : Is(type, row.type);
        if (named && row.condition(info.m_strState)) return row.action(*this, item, info, piece);
    }
    // When no row matches, the step goes on to the next pair.
    return RuleResult::Next;
}

void PuzzleObject::UpdateGameData() {
    // 1. The light and matter items move.
    for (const auto& piece : std::vector(m_colPieces)) {
        const std::string type = piece->ObjectType();
        const auto info = PuzzlePieceInfo(*piece);
        if (!info || !(ContainsIgnoreCase(type, "light") || ContainsIgnoreCase(type, "matter"))) continue;
        piece->xval(Sum(piece->xpos(), info->m_nVelocityX));
        piece->yval(Sum(piece->ypos(), info->m_nVelocityY));
    }
    // 2. Every fixed piece meets the pieces whose corner it covers.
    const auto pieces = m_colPieces;
    for (const auto& item : pieces) {
        const auto info = PuzzlePieceInfo(*item);
        if (!info || info->m_bMovable) continue;
        for (const auto& other : pieces) {
            // Pieces are told apart by name, ignoring case. A piece never meets itself, nor any
            // other piece with the same name.
            if (EqualsIgnoreCase(other->ObjectName(), item->ObjectName())) continue;
            // The test point sits 5 pixels inside the other piece's corner: a piece at (75, 90) is
            // tested at (80, 95).
            if (!item->AreWeOnTheObject(Sum(other->xpos(), 5), Sum(other->ypos(), 5))) continue;
            // End leaves the whole step, not just this item's inner loop.
            if (ApplyRule(*item, *info, *other) == RuleResult::End) return;
        }
    }
}

bool PuzzleObject::LayersMatch(const PuzzlePieceMemento& item, const PuzzlePieceMemento& goal) {
    const auto& mine = item.m_ptrLayers.Entries();
    const auto& wanted = goal.m_ptrLayers.Entries();
    // Different counts never match, whatever the subtype.
    if (mine.size() != wanted.size()) return false;
    if (EqualsIgnoreCase(goal.m_strSubType, "ordered")) {
        for (size_t k = 0; k < mine.size(); ++k) {
            // For "ordered", names are compared position by position and case-sensitively.
            if (mine[k].value.m_strName != wanted[k].value.m_strName) return false;
        }
        return true;
    }
    // Otherwise each of the item's layers must appear among the goal's. With equal counts, an item
    // with "red,red" still matches a goal with "red,blue".
    return std::all_of(mine.begin(), mine.end(), [&](const auto& layer) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const auto& w) { return w.value.m_strName == layer.value.m_strName; });
    });
}

void PuzzleObject::Celebrate(GameObject& piece) {
    EngineContext& context = inner_->Context();
    // Fireworks are particles, which not every back-end draws.
    if (context.Drawing().particles) {
        // A celebration adds an effect only when MakeParticleEffect returns one. Each such effect
        // is appended to m_colEffects, centred on the piece: a 48-pixel piece at (75, 90) puts it
        // at (99, 114).
        if (auto effect = MakeParticleEffect(context, "colFireworks")) {
            effect->ParticleCounts = 100;
            effect->texVal = 0;
            effect->ReLocate(piece.xpos() + piece.width() / 2.0f, piece.ypos() + piece.height() / 2.0f);
            effect->Begin();
            m_colEffects.push_back(effect);
            m_bEffectsOn = true;
        }
    }
    bool isValid = false;
    // The sound plays whether or not particles are drawn.
    inner_->Interpret("runsound highlight2", false, isValid);
}

void PuzzleObject::Beep() {
    inner_->Context().system.Beep();
}

void PuzzleObject::Success(GameObject& goal) {
    Celebrate(goal);
    // m_bSolved is set on every success, while m_bSolvedNotified makes the increment-state message
    // go up only once.
    m_bSolved = true;
    if (!m_bSolvedNotified) {
        NotifyUp("totype_patient_incrementstate");
        m_bSolvedNotified = true;
    }
    NotifyUp("totype_patient_rundoctorstate");
    // The invention number is the leading number of this object's name after "Puzzle", passed
    // through NearestEven.
    const std::string number =
        std::to_string(NearestEven(LeadingNumber(SF_splitRight(ObjectName(), "Puzzle"))));
    NotifyUp("showobj_invention" + number);
    // The puzzle hides itself between two identical show messages for the invention, then hides
    // the start object and fires the invention's fireworks.
    SetVisible(false);
    NotifyUp("showobj_invention" + number);
    NotifyUp("hideobj_start");
    NotifyUp("toobj_invention" + number + "_specialeffect_fireworks");
}

}  // namespace pellavan

/*
 * Writes the text that the `dump` script command prints. The first block holds logic-layer,
 * settings and access values, followed by the object trees of the current screen, the tools layer,
 * the cursors layer and the global objects, and last the open windows. Each block starts with a
 * "== " heading line. Values are name=value pairs, with '-' for an empty text and 1 or 0 for a
 * flag. Object trees are written depth first, each level indented two more spaces.
 */
#include "app/dump_writer.h"

#include <ostream>

#include "engine/game_object.h"
#include "logic/access_controller.h"
#include "logic/game_logic_layer.h"
#include "media/sound/sound_state.h"
#include "shell/game_context.h"
#include "shell/game_screen.h"

namespace pellavan {

namespace {

// A dash keeps a field from ending in a bare '=': an unnamed object shows as "-".
std::string OrDash(const std::string& text) {
    return text.empty() ? "-" : text;
}
// A null pointer also gives "-", so an absent screen prints the same as a nameless one.
std::string Name(const GameObjectPtr& object) {
    return object ? OrDash(object->ObjectName()) : "-";
}
char Flag(bool value) {
    return value ? '1' : '0';
}

// The object must not be null, since it is used without a check; WriteTree tests its root. At
// depth 2 the line gets four spaces. Children come first, then the objects the report lists in
// `after`, both one level deeper.
void WriteObject(const GameObjectPtr& object, int depth, std::ostream& out) {
    const ObjectReport report = object->Report();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << OrDash(object->ObjectName())
        << " type=" << OrDash(object->ObjectType()) << " state=" << OrDash(object->CurrentState())
        << " x=" << object->xpos() << " y=" << object->ypos() << " w=" << object->width()
        << " h=" << object->height() << " visible=" << Flag(object->Visible())
        << " on=" << Flag(object->ObjectOn()) << " anim=" << OrDash(report.anim)
        << " frames=" << OrDash(report.frames) << " sound=" << OrDash(report.sound)
        << " playing=" << Flag(report.playing) << report.extras << '\n';
    for (const auto& child : object->Children().Snapshot()) WriteObject(child, depth + 1, out);
    for (const auto& held : report.after) WriteObject(held, depth + 1, out);
}

// The heading is written even when the root is null, so the block is always there, possibly empty.
void WriteTree(const char* heading, const GameObjectPtr& root, std::ostream& out) {
    out << heading << '\n';
    if (root) WriteObject(root, 0, out);
}

void WriteLogic(GameContext& context, const GameLogicLayer& layer, std::ostream& out) {
    const auto& sound = layer.m_ptrMusic;
    // "none" when there is no music object or it cannot be used; otherwise "playing" or "stopped"
    // by whether it is audible.
    const std::string music =
        !sound || !sound->Usable() ? "none" : (sound->Audible() ? "playing" : "stopped");
    // The five help flags are joined by commas in the order written, e.g. "help=1,0,0,1,0".
    out << "== logic\n"
        << "screen=" << Name(layer.m_ptrCurrentScreen) << " previous=" << Name(layer.m_ptrPreviousScreen)
        << " cursor=" << OrDash(layer.m_strCursorName)
        << " previouscursor=" << OrDash(layer.m_strPreviousCursorName) << " tools=" << layer.m_strToolsState
        << " exitdialog=" << Flag(layer.m_bExitDialog)
        << " cursorjustchanged=" << Flag(layer.m_bCursorJustChanged)
        << " floordone=" << Flag(layer.m_bFloorDone) << " reset=" << Flag(layer.m_bResetRequested)
        << " music=" << music << " frames=" << layer.m_nFrameCounter << '\n'
        << "help=" << Flag(layer.m_bHelpMedicalBook) << ',' << Flag(layer.m_bHelpPatientRoom) << ','
        << Flag(layer.m_bHelpToolRoom) << ',' << Flag(layer.m_bHelpElevator) << ','
        << Flag(layer.m_bHelpToolItem) << '\n'
        << "settings difficulty=" << OrDash(context.Difficulty)
        << " personalize=" << Flag(context.PersonalizeOn) << " safemode=" << Flag(context.SafeMode)
        << " noteasy=" << Flag(context.NotEasy) << " colourdepth=" << context.ColourDepth
        << " backend=" << OrDash(context.ActiveBackEnd) << '\n';
    const AccessSettings& access = context.Access;
    const AccessController& controller = layer.Access();
    out << "access captions=" << Flag(access.captions) << " keys=" << Flag(access.keys)
        << " scan=" << Flag(access.scan) << " focus=" << OrDash(controller.FocusName()) << '\n'
        << "caption " << OrDash(controller.Caption()) << '\n';
}

// The main window gets a line only while it is open, and is always shown as visible. Each form
// follows on its own line. A form that is also found by name in context.Forms adds its controls
// and fields.
void WriteWindows(GameContext& context, std::ostream& out) {
    out << "== windows\n";
    const System& system = context.system;
    if (system.MainWindowOpen()) {
        out << GameScreen::kFormName << " visible=1 enabled=" << Flag(system.MainWindowEnabled()) << '\n';
    }
    for (const auto& form : system.Forms()) {
        out << form->Name() << " visible=" << Flag(form->Visible()) << " enabled=" << Flag(form->Enabled());
        if (const DialogForm* dialog = context.Forms.Find(form->Name())) {
            for (const auto& [name, chosen] : dialog->Controls()) out << ' ' << name << '=' << Flag(chosen);
            out << dialog->Fields();
        }
        out << '\n';
    }
}

}  // namespace

// Without a logic layer only the windows block is written.
void WriteDump(GameContext& context, std::ostream& out) {
    // Copies the pointer, so the layer stays alive for the whole dump.
    if (const auto layer = context.TheLogicLayer) {
        WriteLogic(context, *layer, out);
        WriteTree("== screen", layer->m_ptrCurrentScreen, out);
        WriteTree("== tools", layer->m_ptrToolsLayer, out);
        WriteTree("== cursors", layer->m_ptrCursorsLayer, out);
        out << "== globals\n";
        // The heading is written even when there are no global objects.
        if (context.GlobalObjects) {
            for (const auto& object : context.GlobalObjects->Snapshot()) WriteObject(object, 0, out);
        }
    }
    WriteWindows(context, out);
    // Flushed so the whole dump is out before the caller goes on.
    out.flush();
}

}  // namespace pellavan

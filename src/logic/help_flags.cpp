/*
 * Keeps the five one-time hint flags in HelpSys.txt under the game path, one true/false line per
 * flag in array order; reading fills the flags front to back, and writing puts out all five.
 */
#include "logic/help_flags.h"

#include "logic/logic_context.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
std::string HelpFile(const LogicContext& context) {
    return context.GamePath + "\\HelpSys.txt";
}
}  // namespace

HelpFlags ReadHelpFlags(LogicContext& context) {
    HelpFlags flags{};
    if (!FileExists(context, HelpFile(context))) return flags;
    auto stream = OpenGameTextFile(context, HelpFile(context), FileMode::Read, false);
    if (!stream) return flags;
    for (bool& flag : flags) {
        // A short file leaves its trailing flags false, and lines past the fifth are never read.
        if (stream->AtEndOfStream()) break;
        flag = TextToBool(stream->ReadLine());
    }
    stream->Close();
    return flags;
}

void WriteHelpFlags(LogicContext& context, const HelpFlags& flags) {
    WriteGameTextFile(context, HelpFile(context), [&](TextStream& stream) {
        for (bool flag : flags) stream.WriteLine(BoolToText(flag));
    });
}

}  // namespace pellavan

/*
 * Reads and writes the hint flags as HelpSys.txt in the game folder, one true/false line per flag,
 * in HelpFlags' order.
 */
#include "shell/help_flags.h"

#include "shell/game_context.h"
#include "shell/game_files.h"
#include "shell/string_functions.h"

namespace pellavan {

namespace {
std::string HelpFile(const GameContext& context) {
    return context.GamePath + "\\HelpSys.txt";
}
}  // namespace

HelpFlags ReadHelpFlags(GameContext& context) {
    HelpFlags flags{};
    // A missing file is normal and leaves every flag false.
    if (!FileExists(context, HelpFile(context))) return flags;
    auto stream = OpenGameTextFile(context, HelpFile(context), FileMode::Read, false);
    if (!stream) return flags;
    // A file with fewer lines than flags leaves the later flags false; lines beyond the last flag
    // are not read.
    for (bool& flag : flags) {
        if (stream->AtEndOfStream()) break;
        flag = TextToBool(stream->ReadLine());
    }
    stream->Close();
    return flags;
}

void WriteHelpFlags(GameContext& context, const HelpFlags& flags) {
    WriteGameTextFile(context, HelpFile(context), [&](TextStream& stream) {
        // Every flag is written, so the file holds one line per flag.
        for (bool flag : flags) stream.WriteLine(BoolToText(flag));
    });
}

}  // namespace pellavan

/*
 * Loads the accessibility settings from a key=value text file in the game folder into
 * context.Access, and writes them back in the same four-line form.
 */
#include "shell/access_file.h"

#include <string>

#include "platform/text_compare.h"
#include "shell/game_context.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

constexpr const char* kAccessFile = "\\Access.txt";

const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

// Any value other than On or Off, in any case, leaves the flag untouched.
void ReadFlag(const std::string& value, bool& flag) {
    if (EqualsIgnoreCase(value, "On")) flag = true;
    if (EqualsIgnoreCase(value, "Off")) flag = false;
}

}  // namespace

void LoadAccessSettings(GameContext& context) {
    const std::string path = context.GamePath + kAccessFile;
    // A missing file is the normal case and must not show the "not found" message.
    if (!FileExists(context, path)) return;
    auto stream = OpenGameTextFile(context, path, FileMode::Read, false);
    if (!stream) return;
    AccessSettings& access = context.Access;
    for (const std::string& line : ReadAllLines(*stream)) {
        // Only the first '=' splits, so the value may hold further '='. Keys are not trimmed:
        // "Captions = On" has the key "Captions " and matches nothing.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (EqualsIgnoreCase(key, "Captions")) ReadFlag(value, access.captions);
        if (EqualsIgnoreCase(key, "Keys")) ReadFlag(value, access.keys);
        if (EqualsIgnoreCase(key, "Scan")) ReadFlag(value, access.scan);
        if (EqualsIgnoreCase(key, "ScanSeconds")) {
            const double seconds = LeadingNumber(value);
            // A value outside kFastestScan to kSlowestScan is ignored; one inside is cut to a
            // whole number, so 2.7 becomes 2.
            if (seconds >= AccessSettings::kFastestScan && seconds <= AccessSettings::kSlowestScan)
                access.scanSeconds = static_cast<int>(seconds);
        }
    }
    stream->Close();
}

void SaveAccessSettings(GameContext& context) {
    const AccessSettings& access = context.Access;
    // All four lines are always written, so a save after a load rewrites any unknown or malformed
    // lines away.
    WriteGameTextFile(context, context.GamePath + kAccessFile, [&](TextStream& stream) {
        stream.WriteLine(std::string("Captions=") + OnOff(access.captions));
        stream.WriteLine(std::string("Keys=") + OnOff(access.keys));
        stream.WriteLine(std::string("Scan=") + OnOff(access.scan));
        stream.WriteLine("ScanSeconds=" + std::to_string(access.scanSeconds));
    });
}

}  // namespace pellavan

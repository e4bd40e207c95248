#include "engine/script_files.h"

#include "engine/engine_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

std::vector<ScriptLine> CollectScriptLines(
    EngineContext& context, const std::string& path, bool keyed,
    const std::function<std::string(const std::string&)>& subscriptPath) {
    std::vector<ScriptLine> lines;
    DataFileReader reader(context, path);
    for (std::string line; reader.Next(line);) {
        if (!ContainsIgnoreCase(line, "subscript")) {
            lines.push_back(ScriptLine{keyed ? std::to_string(reader.LineNumber()) : "", line});
            continue;
        }
        const auto words = SplitWords(line, " ");
        if (words.size() < 2) {
            reader.Warn("a subscript line names no file; the line is skipped");
            continue;
        }
        auto stream = OpenGameTextFile(context, subscriptPath(words[1]), FileMode::Read, false);
        if (!stream) continue;
        for (auto& included : ReadAllLines(*stream)) lines.push_back(ScriptLine{"", std::move(included)});
        stream->Close();
    }
    return lines;
}

}  // namespace pellavan

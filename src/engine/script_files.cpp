/*
 * Flattens a script file and the files its subscript lines name into one list, each line keeping
 * where it was read.
 */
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
        // A line that merely contains the word, in any case and anywhere, counts as a subscript
        // line.
        if (!ContainsIgnoreCase(line, "subscript")) {
            lines.push_back(ScriptLine{
                keyed ? std::to_string(reader.LineNumber()) : "", line, {path, reader.LineNumber()}});
            continue;
        }
        const auto words = SplitWords(line, " ");
        if (words.size() < 2) {
            reader.Warn("a subscript line names no file; the line is skipped");
            continue;
        }
        const std::string included = subscriptPath(words[1]);
        auto stream = OpenGameTextFile(context, included, FileMode::Read, false);
        // An included file that does not open adds no lines, and the subscript line itself is
        // dropped too.
        if (!stream) continue;
        // Included lines are numbered from 1 within their own file for reports, and never keyed.
        int number = 0;
        for (auto& text : ReadAllLines(*stream))
            lines.push_back(ScriptLine{"", std::move(text), {included, ++number}});
        stream->Close();
    }
    return lines;
}

}  // namespace pellavan

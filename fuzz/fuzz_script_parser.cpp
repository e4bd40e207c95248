#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/script_state.h"

namespace {

class IgnoringTarget : public pellavan::ScriptTarget {
  public:
    void Interpret(const std::string&, bool, bool&) override {}
};

}  // namespace

// A script file: parsed, printed, and run twice, with the first line as the action text (so conditions
// built from the input can hold) and with "nothing".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pellavan::ScriptLine> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(pellavan::ScriptLine{std::to_string(lines.size() + 1), std::move(line)});
        start = end + 1;
    }

    pellavan::ScriptState script;
    script.Parse(lines);
    std::vector<std::string> printed;
    script.PrintScript(printed);

    IgnoringTarget target;
    script.Execute(pellavan::ActionVariables(lines.front().text), target);
    script.Execute(pellavan::ActionVariables("nothing"), target);
    return 0;
}

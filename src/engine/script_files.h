#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/script_state.h"

namespace pellavan {

class EngineContext;

// Collects the lines of a script file. A line containing "subscript" is replaced by every line of the file
// its second word names (found through `subscriptPath`, which turns the word into a full path); those lines
// are not searched again. With `keyed`, the file's own lines carry their line number as key.
std::vector<ScriptLine> CollectScriptLines(
    EngineContext& context, const std::string& path, bool keyed,
    const std::function<std::string(const std::string&)>& subscriptPath);

}  // namespace pellavan

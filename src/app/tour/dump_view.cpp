/*
 * Parses a dump's text line by line: a "== name" line starts a block, and each later line is read
 * by the rules of the current block. Logic lines give the screen, cursor, focus and caption;
 * window lines become KEY=VALUE maps; object lines of the screen, tools and cursors blocks become
 * SeenObjects whose screen positions follow from their indentation; globals keep only name and
 * state. Find and FindTool return the first object of that name.
 */
#include "app/tour/dump_view.h"

#include <regex>
#include <sstream>
#include <utility>

namespace pellavan {

namespace {

std::optional<SeenObject> Named(const std::vector<SeenObject>& objects, const std::string& name) {
    for (const SeenObject& seen : objects)
        if (seen.name == name) return seen;
    return std::nullopt;
}

// The KEY=VALUE pairs of a text.
std::map<std::string, std::string> Fields(const std::string& text) {
    // A value runs to the next space, so it cannot hold spaces; a key seen twice keeps its last
    // value.
    static const std::regex field("(\\w+)=(\\S+)");
    std::map<std::string, std::string> fields;
    for (std::sregex_iterator f(text.begin(), text.end(), field), end; f != end; ++f)
        fields[(*f)[1]] = (*f)[2];
    return fields;
}

// An object line, or nothing when the line is not one.
std::optional<SeenObject> ReadObject(const std::string& line) {
    // The fixed fields must come in this order; group 2 is the line without its indent and group
    // 11 the rest, read as extra fields.
    static const std::regex object(
        "^( *)((\\S+) type=(\\S+) state=(\\S+) x=(-?\\d+) y=(-?\\d+) w=(\\d+) h=(\\d+) visible=(\\d)(.*))$");
    std::smatch m;
    if (!std::regex_match(line, m, object)) return std::nullopt;
    SeenObject seen;
    // Two spaces per level; an odd count rounds down, so 3 spaces give depth 1.
    seen.depth = static_cast<int>(m[1].length()) / 2;
    seen.line = m[2];
    seen.name = m[3];
    seen.type = m[4];
    seen.state = m[5];
    seen.x = std::stoi(m[6]);
    seen.y = std::stoi(m[7]);
    seen.w = std::stoi(m[8]);
    seen.h = std::stoi(m[9]);
    seen.visible = m[10] == "1";
    seen.fields = Fields(m[11]);
    return seen;
}

// Adds an object of a tree block, placing it on the screen below the last object one level up.
void AddToTree(SeenObject seen, std::vector<SeenObject>& tree, std::vector<std::pair<int, int>>& origins) {
    // Resizing drops the origins of deeper levels, so a new object's children are placed from it
    // alone. Example: a parent at screen (100, 50) and a child with x=10 y=5 give the child (110,
    // 55).
    origins.resize(static_cast<size_t>(seen.depth) + 1);
    const auto [px, py] = seen.depth > 0 ? origins[static_cast<size_t>(seen.depth) - 1] : std::pair{0, 0};
    seen.screenX = px + seen.x;
    seen.screenY = py + seen.y;
    origins[static_cast<size_t>(seen.depth)] = {seen.screenX, seen.screenY};
    tree.push_back(std::move(seen));
}

}  // namespace

std::optional<SeenObject> DumpView::Find(const std::string& name) const {
    return Named(objects, name);
}

std::optional<SeenObject> DumpView::FindTool(const std::string& name) const {
    return Named(tools, name);
}

std::string DumpView::WindowField(const std::string& window, const std::string& field) const {
    const auto seen = windows.find(window);
    if (seen == windows.end()) return "";
    const auto value = seen->second.find(field);
    return value == seen->second.end() ? "" : value->second;
}

DumpView ReadDump(const std::string& text) {
    DumpView view;
    std::string block;
    std::vector<std::pair<int, int>> origins;  // the screen position of the last object at each depth
    std::istringstream lines(text);
    static const std::regex cursor(" cursor=(\\S+)");
    static const std::regex window("^(\\S+) (visible=\\d.*)$");
    for (std::string line; std::getline(lines, line);) {
        // A block header clears the origins so trees of different blocks do not share positions.
        if (line.rfind("== ", 0) == 0) {
            block = line.substr(3);
            origins.clear();
            continue;
        }
        std::smatch m;
        // Every logic line is kept as printed, including those parsed below.
        if (block == "logic") view.logic += line + "\n";
        if (block == "logic" && line.rfind("screen=", 0) == 0) {
            // With no space in the line find gives npos, and substr then takes the rest of the
            // line as the screen name.
            view.screen = line.substr(7, line.find(' ') - 7);
            if (std::regex_search(line, m, cursor)) view.cursor = m[1];
        } else if (block == "logic" && line.rfind("access ", 0) == 0) {
            view.focus = Fields(line)["focus"];
        } else if (block == "logic" && line.rfind("caption ", 0) == 0) {
            view.caption = line.substr(8);
        } else if (block == "windows" && std::regex_search(line, m, window)) {
            view.windows[m[1]] = Fields(m[2]);
        } else if (auto seen = ReadObject(line)) {
            if (block == "screen") {
                AddToTree(std::move(*seen), view.objects, origins);
            } else if (block == "tools") {
                AddToTree(std::move(*seen), view.tools, origins);
            } else if (block == "cursors") {
                AddToTree(std::move(*seen), view.cursors, origins);
            } else if (block == "globals") {
                // Only name and state of a global are kept; its position and extra fields are
                // dropped.
                view.globals[seen->name] = seen->state;
            }
        }
    }
    return view;
}

}  // namespace pellavan

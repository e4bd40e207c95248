#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

// One object line of a dump.
struct SeenObject {
    int depth = 0;
    std::string name, type, state;
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    std::map<std::string, std::string> fields;  // the KEY=VALUE pairs after the fixed ones
    int screenX = 0, screenY = 0;  // the position on the screen: children are placed relative to their parent
    std::string line;              // the line as the dump printed it, without its indent

    // The value of an extra field, "" when the line has none of that name.
    std::string Field(const std::string& key) const {
        const auto found = fields.find(key);
        return found == fields.end() ? "" : found->second;
    }
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// What one `dump` shows: the logic line's names, the objects of the screen and of the tool tray, the shared
// objects' states and which start-up windows are shown.
struct DumpView {
    std::string screen;  // empty before the game
    std::string cursor;
    std::string logic;                           // the lines of the logic block, as printed
    std::string focus;                           // the highlighted thing, "-" for none
    std::string caption;                         // the words of the caption band, "-" for none
    std::vector<SeenObject> objects;             // the current screen, its root first
    std::vector<SeenObject> tools;               // the tool tray, its root first
    std::vector<SeenObject> cursors;             // the cursors layer, its root first
    std::map<std::string, std::string> globals;  // shared object name: its state
    // Start-up window name: the KEY=VALUE pairs of its line (visible, enabled, its option controls ...).
    std::map<std::string, std::map<std::string, std::string>> windows;

    // The first object of the screen with that name.
    std::optional<SeenObject> Find(const std::string& name) const;
    // The first object of the tool tray with that name.
    std::optional<SeenObject> FindTool(const std::string& name) const;
    // A field of a start-up window's line; "" when the window or the field is not there.
    std::string WindowField(const std::string& window, const std::string& field) const;
};

// Reads the text a `dump` printed.
DumpView ReadDump(const std::string& text);

}  // namespace pellavan

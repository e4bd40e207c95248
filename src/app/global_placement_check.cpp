#include "app/global_placement_check.h"

#include <charconv>

#include "app/check_report.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// The value of a preference word `key_N`, when the line holds one that is a whole number.
std::optional<int> Coordinate(const std::string& line, const char* key) {
    std::optional<int> found;
    for (const auto& word : SplitWords(line, " ")) {
        const auto parts = SplitWords(word, "_");
        if (parts.size() < 2 || !EqualsIgnoreCase(parts[0], key)) continue;
        int value = 0;
        const std::string& text = parts[1];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size()) found = value;
    }
    return found;
}

}  // namespace

void GlobalPlacements::Add(const std::string& name, const std::string& line, const FilePlace& place) {
    const Placement p{ToLower(name), Coordinate(line, "xpos"), Coordinate(line, "ypos"), place};
    // A line without a position leaves the object where it is: it places it nowhere in particular.
    if (p.x || p.y) placements_.push_back(p);
}

bool GlobalPlacements::Differ(const Placement& a, const Placement& b) {
    // Only a coordinate that both lines give can disagree.
    return (a.x && b.x && *a.x != *b.x) || (a.y && b.y && *a.y != *b.y);
}

std::string GlobalPlacements::Where(const Placement& p) {
    auto shown = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("-"); };
    return "(" + shown(p.x) + ", " + shown(p.y) + ")";
}

void GlobalPlacements::Report(CheckReport& report) const {
    for (const Placement& here : placements_) {
        const Placement& usual = Usual(here.name);
        if (&usual == &here || usual.place.file == here.place.file || !Differ(here, usual)) continue;
        report.Add(here.place.file, here.place.line, false,
                   "shared object '" + here.name + "' is placed at " + Where(here) + " here but at " +
                       Where(usual) + " by " + report.Relative(usual.place.file) + ":" +
                       std::to_string(usual.place.line) + "; it stays wherever the screen shown last put it");
    }
}

const GlobalPlacements::Placement& GlobalPlacements::Usual(const std::string& name) const {
    // The place most lines give the object; of equally common places, the one read first.
    const Placement* usual = nullptr;
    size_t most = 0;
    for (const Placement& p : placements_) {
        if (p.name != name) continue;
        size_t same = 0;
        for (const Placement& q : placements_) same += q.name == name && q.x == p.x && q.y == p.y;
        if (same > most) {
            most = same;
            usual = &p;
        }
    }
    return *usual;
}

}  // namespace pellavan

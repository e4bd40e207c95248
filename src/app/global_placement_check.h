#pragma once
#include <optional>
#include <string>
#include <vector>

#include "text/reading_places.h"

namespace pellavan {

class CheckReport;

// The places that children lines give each shared object. A shared object is one object with one position,
// so a line that puts it somewhere else than another line does leaves it wherever the last screen put it.
class GlobalPlacements {
  public:
    // A children line (its text and place) that places the global object `name`.
    void Add(const std::string& name, const std::string& line, const FilePlace& place);
    // Warns at each line that places an object elsewhere than the other lines usually do, naming the first
    // line that gives the usual place.
    void Report(CheckReport& report) const;

  private:
    struct Placement {
        std::string name;  // lower case
        std::optional<int> x, y;
        FilePlace place;
    };
    static bool Differ(const Placement& a, const Placement& b);
    static std::string Where(const Placement& p);
    const Placement& Usual(const std::string& name) const;

    std::vector<Placement> placements_;
};

}  // namespace pellavan

#pragma once
#include <iosfwd>
#include <string>

namespace pellavan {

struct TourOptions {
    std::string gamePath;   // a fresh copy of the demo game, which the tour plays and writes into
    std::string outFolder;  // the frames go to its "frames" folder, the contact sheet into it
    int seed = 1;
};

// Plays the whole demo headless with the Direct3D back-end, from the start window to the happy bear, with
// the mouse and decisions taken from dumps; writes a numbered frame of each stop and a contact sheet of them
// all, reports each step on `log` and returns the contact sheet's path. A step the game does not take as it
// should throws std::runtime_error naming it.
std::string PlayTour(const TourOptions& options, std::ostream& log);

}  // namespace pellavan

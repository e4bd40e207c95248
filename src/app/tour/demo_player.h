#pragma once
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/script.h"
#include "app/sound_service.h"
#include "app/tour/dump_view.h"
#include "platform/clock.h"
#include "platform/headless_system.h"

namespace pellavan {

// Throws std::runtime_error with `what` unless `holds`: a step of play that did not go as it should.
void Require(bool holds, const std::string& what);

// The options of a seeded headless run with the given back-end ("" for the default), which starts at the
// start window unless `skipDialogs`.
Options HeadlessOptions(const std::string& backend, int seed, bool skipDialogs);

// The demo game played headless the way a child plays it: every step is a script command of the headless
// interface (moves and clicks at the positions a dump gives), and every decision is made from a dump.
// A command the game refuses, or an object that is not where a step needs it, throws std::runtime_error.
class DemoPlayer {
  public:
    DemoPlayer(const std::string& gamePath, const Options& options);
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    void Wait(int ms);
    // Runs one line of the script language (`key tab`, `pad a`, `touch 10 20` ...).
    void Do(const std::string& line);
    void Move(int x, int y);
    void Click(int x, int y);
    // A mouse button pressed at (x, y) of a start-up window.
    void UiClick(const std::string& form, int x, int y);
    // Clicks the middle of the named object of the current screen and lets the game answer.
    void ClickOn(const std::string& name);
    // Moves to and clicks points of the named object, the middle first, until `done` holds after the game
    // has answered: a transparent pixel of a picture is not part of its object.
    void ClickOnUntil(const std::string& name, const std::function<bool()>& done);
    // The same for an object as a dump showed it (a tool of the tray ...).
    void ClickPointsOf(const SeenObject& target, const std::function<bool()>& done);
    // Lets the clock run in short steps until `done` holds, at most `mostMs`; false when it never did.
    bool WaitUntil(const std::function<bool()>& done, int mostMs);
    // Quits as the system's close does: the game is saved on the way out.
    void Close();
    // Saves the frame last put on the window, as the script command does.
    void Shot(const std::string& path);

    // Takes a dump and keeps what it shows.
    void Look();
    const DumpView& View() const { return seen_; }
    const std::string& Screen() const { return seen_.screen; }
    // The tool held, as the last Look saw it.
    const std::string& Cursor() const { return seen_.cursor; }
    // The state of a shared object (the doctor ...), as the last Look saw it.
    std::string GlobalState(const std::string& name) const;
    // Every object of the current screen, as the last Look saw them.
    const std::vector<SeenObject>& Objects() const { return seen_.objects; }
    // Looks, then finds the named object of the current screen.
    std::optional<SeenObject> Find(const std::string& name);
    // The visible objects of the current screen below the play area, as the last Look saw them.
    std::vector<SeenObject> Cells() const;
    std::optional<SeenObject> Area() const { return seen_.Find("playarea"); }
    // The visible objects of the screen that are not cells: a click on them is not a click on the game.
    std::vector<SeenObject> Controls() const;
    // The cells and the controls together: everything a click on a game's screen may reach.
    std::vector<SeenObject> CellsAndControls() const;

    // What the game printed (message boxes, beeps, dumps) so far.
    std::string output() const { return out_.str(); }
    // The frame last put on the window.
    const Frame& Shown() const { return system_.LastFrame(); }
    // The run's system, with its start-up windows.
    const System& Sys() const { return system_; }
    // The main window, for input the script language has no line for (a finger's drag).
    GameScreen& Window() { return session_.Screen(); }

  private:
    void Run(const ScriptCommand& command);
    void Run(const ScriptCommand& command, std::ostream& out);

    std::ostringstream out_;
    HeadlessSystem system_{out_};
    VirtualClock clock_;
    SoundService sound_{clock_, false};
    GameSession session_;
    DumpView seen_;
};

}  // namespace pellavan

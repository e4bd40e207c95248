/*
 * Drives a GameSession on a headless system and a virtual clock. Every action is a ScriptCommand
 * run through RunScriptCommand, whose waits advance the session's timers on the virtual clock
 * instead of sleeping. Look takes a dump and parses it into seen_, which Screen, Cells, Controls
 * and GlobalState read; they see only the last Look, so a click needs a Wait and a Look before its
 * effect shows. A refused command, a missing object, or the game asking to exit outside Close
 * throws through Require.
 */
#include "app/tour/demo_player.h"

#include <cstdlib>
#include <stdexcept>

#include "app/script_runner.h"

namespace pellavan {

namespace {

ScriptCommand Command(ScriptCommand::Kind kind, int x = 0, int y = 0, int64_t ms = 0) {
    ScriptCommand command;
    command.kind = kind;
    command.x = x;
    command.y = y;
    command.ms = ms;
    return command;
}

// Points of a w x h box relative to its middle: the middle, then rings further out, within the box.
std::vector<std::pair<int, int>> TryingOrder(int w, int h) {
    std::vector<std::pair<int, int>> points{{0, 0}};
    for (int ring = 1; ring <= 3; ++ring) {
        // Offsets are eighths of the box: for an 80x40 box ring 1 is ±10/±5 and ring 3 is ±30/±15,
        // so all 25 points lie within the middle three quarters.
        const int dx = w * ring / 8, dy = h * ring / 8;
        for (const auto& [sx, sy] :
             {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            points.emplace_back(sx * dx, sy * dy);
    }
    return points;
}

constexpr int kAnswerMs = 500;  // what a click waits for the game to answer

}  // namespace

void Require(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error(what);
}

Options HeadlessOptions(const std::string& backend, int seed, bool skipDialogs) {
    Options options;
    options.backend = backend;
    options.headless = true;
    options.skipDialogs = skipDialogs;
    options.seed = seed;
    return options;
}

DemoPlayer::DemoPlayer(const std::string& gamePath, const Options& options)
    : session_(system_, clock_, sound_.Engine(), options, gamePath) {
    session_.Start();
}

void DemoPlayer::Wait(int ms) {
    Run(Command(ScriptCommand::Kind::Wait, 0, 0, ms));
}

void DemoPlayer::Do(const std::string& line) {
    ScriptParser parser;
    ScriptCommand command;
    ScriptError error;
    // Any parse result other than a command, such as an error, throws with the line and the
    // parser's message.
    Require(parser.Parse(line, command, error) == ScriptParser::Result::Command, line + ": " + error.message);
    Run(command);
}

void DemoPlayer::Move(int x, int y) {
    Run(Command(ScriptCommand::Kind::Move, x, y));
}

void DemoPlayer::Click(int x, int y) {
    Run(Command(ScriptCommand::Kind::Click, x, y));
}

void DemoPlayer::UiClick(const std::string& form, int x, int y) {
    ScriptCommand command = Command(ScriptCommand::Kind::UiClick, x, y);
    command.text = form;
    Run(command);
}

void DemoPlayer::ClickOn(const std::string& name) {
    const auto target = Find(name);
    Require(target.has_value(), name + " is not on " + Screen());
    // screenX and screenY are absolute positions computed from the dump tree, so the click lands
    // on the object's middle wherever its parents are.
    Click(target->screenX + target->w / 2, target->screenY + target->h / 2);
    Wait(kAnswerMs);
    Look();
}

void DemoPlayer::ClickOnUntil(const std::string& name, const std::function<bool()>& done) {
    const auto target = Find(name);
    Require(target.has_value(), name + " is not on " + Screen());
    ClickPointsOf(*target, done);
}

void DemoPlayer::ClickPointsOf(const SeenObject& target, const std::function<bool()>& done) {
    const std::string screen = Screen();
    for (const auto& [dx, dy] : TryingOrder(target.w, target.h)) {
        const int x = target.screenX + target.w / 2 + dx, y = target.screenY + target.h / 2 + dy;
        Move(x, y);
        Click(x, y);
        Wait(kAnswerMs);
        Look();
        if (done()) return;
        // Leaving the screen ends the search and falls through to the throw below.
        if (Screen() != screen) break;  // the click went somewhere else
    }
    Require(false, "no click on " + target.name + " of " + screen + " had the effect it should");
}

bool DemoPlayer::WaitUntil(const std::function<bool()>& done, int mostMs) {
    constexpr int kStepMs = 100;
    for (int waited = 0;; waited += kStepMs) {
        Look();
        if (done()) return true;
        // done is tested again after the last wait: with mostMs 250 it waits at 0, 100 and 200,
        // looks at 300, then gives up.
        if (waited >= mostMs) return false;
        Wait(kStepMs);
    }
}

void DemoPlayer::Close() {
    Run(Command(ScriptCommand::Kind::Close));
    // Finish runs only when the close made the session ask to exit.
    if (session_.ExitRequested()) session_.Finish();
}

void DemoPlayer::Shot(const std::string& path) {
    ScriptCommand command = Command(ScriptCommand::Kind::Shot);
    command.text = path;
    Run(command);
}

void DemoPlayer::Look() {
    std::ostringstream out;
    // The dump is written to its own stream so that only its text is parsed.
    Run(Command(ScriptCommand::Kind::Dump), out);
    seen_ = ReadDump(out.str());
}

std::string DemoPlayer::GlobalState(const std::string& name) const {
    const auto found = seen_.globals.find(name);
    return found == seen_.globals.end() ? "" : found->second;
}

std::optional<SeenObject> DemoPlayer::Find(const std::string& name) {
    Look();
    return seen_.Find(name);
}

std::vector<SeenObject> DemoPlayer::Cells() const {
    std::vector<SeenObject> cells;
    bool inArea = false;
    for (const SeenObject& seen : seen_.objects) {
        // A depth-1 line decides whether the deeper lines after it belong to the play area, so
        // this relies on children following their parent in the dump.
        if (seen.depth == 1) inArea = seen.name == "playarea";
        if (inArea && seen.depth == 2 && seen.visible) cells.push_back(seen);
    }
    return cells;
}

std::vector<SeenObject> DemoPlayer::Controls() const {
    std::vector<SeenObject> controls;
    for (const SeenObject& seen : seen_.objects)
        if (seen.depth == 1 && seen.visible && seen.name != "playarea") controls.push_back(seen);
    return controls;
}

std::vector<SeenObject> DemoPlayer::CellsAndControls() const {
    std::vector<SeenObject> all = Cells();
    const std::vector<SeenObject> controls = Controls();
    all.insert(all.end(), controls.begin(), controls.end());
    return all;
}

void DemoPlayer::Run(const ScriptCommand& command) {
    Run(command, out_);
}

void DemoPlayer::Run(const ScriptCommand& command, std::ostream& out) {
    const std::string error = RunScriptCommand(command, session_, out, [&](int64_t ms) {
        // A wait moves the virtual clock ms past its present time and fires the timers due by
        // then.
        session_.Timers().AdvanceTo(clock_, clock_.NowMs() + ms);
    });
    Require(error.empty(), error);
    // Close is the only command allowed to leave the session asking to exit.
    Require(!session_.ExitRequested() || command.kind == ScriptCommand::Kind::Close,
            "the game ended before the tour did");
}

}  // namespace pellavan

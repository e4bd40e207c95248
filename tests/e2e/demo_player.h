#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/sound_service.h"
#include "platform/exit_signal.h"
#include "platform/headless_system.h"

namespace pellavan::testing {

// One line of the screen block of a dump.
struct Seen {
    int depth = 0;
    std::string name, type, state;
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    std::map<std::string, std::string> fields;
    int screenX = 0, screenY = 0;  // the position on the screen: children are placed relative to their parent

    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The demo game played headless the way a child plays it: every step is a script command of the headless
// interface (moves and clicks at the positions a dump gives), and every decision is made from a dump.
class Player {
  public:
    explicit Player(const std::string& gamePath, const std::string& backend = "", int seed = 1)
        : session_(system_, clock_, sound_.Engine(), Headless(backend, seed), gamePath) {
        session_.Start();
    }

    void Wait(int ms) { Run(Command(ScriptCommand::Kind::Wait, 0, 0, ms)); }
    void Move(int x, int y) { Run(Command(ScriptCommand::Kind::Move, x, y)); }
    void Click(int x, int y) { Run(Command(ScriptCommand::Kind::Click, x, y)); }
    // Clicks the middle of the named object of the current screen and lets the game answer.
    void ClickOn(const std::string& name) {
        const auto target = Find(name);
        ASSERT_TRUE(target) << name << " is not on " << Screen();
        Click(target->screenX + target->w / 2, target->screenY + target->h / 2);
        Wait(500);
        Look();
    }
    // Quits as the system's close does: the game is saved on the way out.
    void Close() {
        try {
            Run(Command(ScriptCommand::Kind::Close));
        } catch (const ExitSignal&) {
            session_.Finish();
        }
    }

    // Takes a dump and keeps the current screen's name and objects, and the shared objects.
    void Look() {
        std::ostringstream out;
        Run(Command(ScriptCommand::Kind::Dump), out);
        screen_.clear();
        cursor_.clear();
        objects_.clear();
        globals_.clear();
        std::vector<std::pair<int, int>> origins;  // the screen position of the last object at each depth
        bool inScreen = false, inGlobals = false;
        std::istringstream lines(out.str());
        static const std::regex object(
            "^( *)(\\S+) type=(\\S+) state=(\\S+) x=(-?\\d+) y=(-?\\d+) w=(\\d+) h=(\\d+) "
            "visible=(\\d)(.*)$");
        static const std::regex field("(\\w+)=(\\S+)");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (line.rfind("screen=", 0) == 0) {
                screen_ = line.substr(7, line.find(' ') - 7);
                std::smatch c;
                if (std::regex_search(line, c, std::regex(" cursor=(\\S+)"))) cursor_ = c[1];
            } else if (line.rfind("== ", 0) == 0) {
                inScreen = line == "== screen";
                inGlobals = line == "== globals";
            } else if (inGlobals && std::regex_match(line, m, object)) {
                globals_[m[2]] = m[4];
            } else if (inScreen && std::regex_match(line, m, object)) {
                Seen seen{static_cast<int>(m[1].length()) / 2,
                          m[2],
                          m[3],
                          m[4],
                          std::stoi(m[5]),
                          std::stoi(m[6]),
                          std::stoi(m[7]),
                          std::stoi(m[8]),
                          m[9] == "1",
                          {}};
                const std::string rest = m[10];
                for (std::sregex_iterator f(rest.begin(), rest.end(), field), end; f != end; ++f)
                    seen.fields[(*f)[1]] = (*f)[2];
                origins.resize(static_cast<size_t>(seen.depth) + 1);
                const auto [px, py] =
                    seen.depth > 0 ? origins[static_cast<size_t>(seen.depth) - 1] : std::pair{0, 0};
                seen.screenX = px + seen.x;
                seen.screenY = py + seen.y;
                origins[static_cast<size_t>(seen.depth)] = {seen.screenX, seen.screenY};
                objects_.push_back(seen);
            }
        }
    }
    const std::string& Screen() const { return screen_; }
    // The tool held, as the last Look saw it.
    const std::string& Cursor() const { return cursor_; }
    // The state of a shared object (the doctor ...), as the last Look saw it.
    std::string GlobalState(const std::string& name) const {
        const auto found = globals_.find(name);
        return found == globals_.end() ? "" : found->second;
    }
    // Every object of the current screen, as the last Look saw them.
    const std::vector<Seen>& Objects() const { return objects_; }
    // Saves the frame last put on the window, as the script command does.
    void Shot(const std::string& path) {
        ScriptCommand command = Command(ScriptCommand::Kind::Shot);
        command.text = path;
        Run(command);
    }
    std::optional<Seen> Find(const std::string& name) {
        Look();
        for (const Seen& seen : objects_)
            if (seen.name == name) return seen;
        return std::nullopt;
    }
    // The visible objects of the current screen below the play area, as the last Look saw them.
    std::vector<Seen> Cells() const {
        std::vector<Seen> cells;
        bool inArea = false;
        for (const Seen& seen : objects_) {
            if (seen.depth == 1) inArea = seen.name == "playarea";
            if (inArea && seen.depth == 2 && seen.visible) cells.push_back(seen);
        }
        return cells;
    }
    std::optional<Seen> Area() const {
        for (const Seen& seen : objects_)
            if (seen.name == "playarea") return seen;
        return std::nullopt;
    }
    // The visible objects of the screen that are not cells: a click on them is not a click on the game.
    std::vector<Seen> Controls() const {
        std::vector<Seen> controls;
        for (const Seen& seen : objects_)
            if (seen.depth == 1 && seen.visible && seen.name != "playarea") controls.push_back(seen);
        return controls;
    }

    std::string output() const { return out_.str(); }
    // The frame last put on the window.
    const Frame& Shown() const { return system_.LastFrame(); }

  private:
    static ScriptCommand Command(ScriptCommand::Kind kind, int x = 0, int y = 0, int64_t ms = 0) {
        ScriptCommand command;
        command.kind = kind;
        command.x = x;
        command.y = y;
        command.ms = ms;
        return command;
    }
    static Options Headless(const std::string& backend, int seed) {
        Options options;
        options.backend = backend;
        options.headless = true;
        options.skipDialogs = true;
        options.seed = seed;
        return options;
    }
    void Run(const ScriptCommand& command) { Run(command, out_); }
    void Run(const ScriptCommand& command, std::ostream& out) {
        const std::string error = RunScriptCommand(command, session_, out, [&](int64_t ms) {
            session_.Timers().AdvanceTo(clock_, clock_.NowMs() + ms);
        });
        ASSERT_EQ(error, "");
    }

    std::ostringstream out_;
    HeadlessSystem system_{out_};
    VirtualClock clock_;
    SoundService sound_{clock_, false};
    GameSession session_;
    std::string screen_;
    std::string cursor_;
    std::vector<Seen> objects_;
    std::map<std::string, std::string> globals_;  // shared object name: its state
};

// The sum of the red, green and blue of every pixel in the box.
inline long long Brightness(const Frame& frame, int left, int top, int right, int bottom) {
    long long sum = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, frame.width); ++x) {
            const uint32_t p = frame.At(x, y);
            sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
        }
    return sum;
}

// A picture file read back as a frame, by ImageMagick; an empty frame when it cannot be read.
inline Frame ReadPicture(const std::string& path, int width, int height) {
    Frame frame(width, height);
    const std::string command = "convert " + path + " -depth 8 rgb:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return Frame();
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    const size_t got = std::fread(rgb.data(), 1, rgb.size(), pipe);
    pclose(pipe);
    if (got != rgb.size()) return Frame();
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return frame;
}

}  // namespace pellavan::testing

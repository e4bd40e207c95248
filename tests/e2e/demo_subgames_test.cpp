#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "support/test_game.h"

namespace pellavan {
namespace {

// One line of the screen block of a dump.
struct Seen {
    int depth = 0;
    std::string name, type, state;
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    std::map<std::string, std::string> fields;

    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The demo game played headless the way a child plays it: every step is a script command of the headless
// interface (moves and clicks at the positions a dump gives), and every decision is made from a dump.
class Player {
  public:
    explicit Player(const std::string& gamePath, const std::string& backend = "")
        : session_(system_, clock_, sound_.Engine(), Headless(backend), gamePath) {
        session_.Start();
    }

    void Wait(int ms) { Run(Command(ScriptCommand::Kind::Wait, 0, 0, ms)); }
    void Move(int x, int y) { Run(Command(ScriptCommand::Kind::Move, x, y)); }
    void Click(int x, int y) { Run(Command(ScriptCommand::Kind::Click, x, y)); }
    // Clicks the middle of the named object of the current screen and lets the game answer.
    void ClickOn(const std::string& name) {
        const auto target = Find(name);
        ASSERT_TRUE(target) << name << " is not on " << Screen();
        Click(target->CentreX(), target->CentreY());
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

    // Takes a dump and keeps the current screen's name and objects.
    void Look() {
        std::ostringstream out;
        Run(Command(ScriptCommand::Kind::Dump), out);
        screen_.clear();
        objects_.clear();
        bool inScreen = false;
        std::istringstream lines(out.str());
        static const std::regex object(
            "^( *)(\\S+) type=(\\S+) state=(\\S+) x=(-?\\d+) y=(-?\\d+) w=(\\d+) h=(\\d+) "
            "visible=(\\d)(.*)$");
        static const std::regex field("(\\w+)=(\\S+)");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (line.rfind("screen=", 0) == 0) {
                screen_ = line.substr(7, line.find(' ') - 7);
            } else if (line.rfind("== ", 0) == 0) {
                inScreen = line == "== screen";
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
                objects_.push_back(seen);
            }
        }
    }
    const std::string& Screen() const { return screen_; }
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
    static Options Headless(const std::string& backend) {
        Options options;
        options.backend = backend;
        options.headless = true;
        options.skipDialogs = true;
        options.seed = 1;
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
    std::vector<Seen> objects_;
};

// A point of `cell` that no other visible object covers, so a click there reaches that cell alone.
std::optional<std::pair<int, int>> LonePoint(const Seen& cell, const std::vector<Seen>& others) {
    for (int r = 0; r <= cell.w / 4; r += 2) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}, {r, r}, {-r, -r}}) {
            const int px = cell.CentreX() + dx, py = cell.CentreY() + dy;
            bool alone = true;
            for (const Seen& other : others)
                if (other.name != cell.name && other.Holds(px, py)) alone = false;
            if (alone) return std::pair{px, py};
        }
    }
    return std::nullopt;
}

std::vector<Seen> Together(std::vector<Seen> a, const std::vector<Seen>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Walks from the title to a patient's room on the second floor, and into its game.
void GoToRoom(Player& player, const std::string& door) {
    player.Wait(500);
    player.ClickOn("playbadge");
    player.ClickOn("elevatorhotspot");
    player.ClickOn("floor2button");
    player.ClickOn(door);
}

constexpr int kStep = 40;         // shorter than every tick period, so each tick is seen
constexpr int kMostSteps = 6000;  // four minutes of play: a game that has not ended by then never will

// Bobbler, to win: click each germ where no healthy cell covers it. To lose: click healthy cells.
void PlayGerms(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps && player.Screen() == "germgame"; ++step) {
        player.Look();
        if (player.Screen() != "germgame") break;
        const std::vector<Seen> cells = player.Cells();
        const std::vector<Seen> all = Together(cells, player.Controls());
        for (const Seen& cell : cells) {
            const bool germ = cell.type == "bad" && cell.state == "default";
            if (germ != win) continue;
            if (const auto at = LonePoint(cell, all)) {
                player.Click(at->first, at->second);
                break;  // one click per look: the click may have changed what is where
            }
        }
        player.Wait(kStep);
    }
}

// Blinker, to win: keep the paddle under the ball, hitting it at a changing place so that it does not
// bounce along one path for ever. To lose: keep the paddle away. A lost ball waits for the replay button.
void PlayPlaque(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps; ++step) {
        player.Look();
        if (player.Screen() != "toothgame") break;
        const auto area = player.Area();
        if (area && area->fields.at("phase") == "2") {
            player.ClickOn("replay");
            continue;
        }
        std::optional<Seen> ball, paddle;
        for (const Seen& cell : player.Cells()) {
            if (cell.name == "shot1") ball = cell;
            if (cell.name == "paddle1") paddle = cell;
        }
        if (ball && paddle) {
            const int aim = ball->CentreX() - paddle->w / 2 + (step / 50 % 5 - 2) * paddle->w / 6;
            player.Move(win ? aim : (ball->CentreX() < 400 ? 790 : 10), 560);
        }
        player.Wait(kStep);
    }
}

// Shooter, to win: stand under the lowest germ ship and fire. To lose: stand under them without firing.
void PlaySpace(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps; ++step) {
        player.Look();
        if (player.Screen() != "spacegame") break;
        std::optional<Seen> ship, target;
        for (const Seen& cell : player.Cells()) {
            if (cell.name == "cell111") {
                ship = cell;
            } else if (cell.type != "shot" && cell.state == "default" && (!target || cell.y > target->y)) {
                target = cell;
            }
        }
        if (ship && target) {
            // The ship's goal is the mouse at its left edge; a shot rises from where the mouse was clicked.
            player.Move(target->CentreX() - ship->w / 2, 560);
            if (win && player.Area()->fields.at("cooldown") == "0") player.Click(target->CentreX(), 560);
        }
        player.Wait(kStep);
    }
}

struct Game {
    const char* door;
    const char* room;
    const char* screen;
    const char* patient;
    void (*play)(Player&, bool win);
};

// Each patient's game played with the mouse: lost first (the patient stays ill, the child may try again),
// then won (the patient is better and the room's star shines), and after a restart the room remembers it.
TEST(DemoSubgames, EachGameIsLostAndWonWithTheMouseAndTheOutcomeIsKept) {
    const Game games[] = {
        {"puppydoor", "floor2room1", "germgame", "puppy", PlayGerms},
        {"hippodoor", "floor2room2", "toothgame", "hippo", PlayPlaque},
        {"kittendoor", "floor2room3", "spacegame", "kitten", PlaySpace},
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.screen);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        {
            Player player(folder.Path());
            GoToRoom(player, game.door);
            ASSERT_EQ(player.Screen(), game.room);
            for (const bool win : {false, true}) {
                SCOPED_TRACE(win ? "to win" : "to lose");
                player.ClickOn("gamebutton");
                ASSERT_EQ(player.Screen(), game.screen);
                game.play(player, win);
                player.Wait(500);
                const auto patient = player.Find(game.patient);
                ASSERT_EQ(player.Screen(), game.room);
                ASSERT_TRUE(patient);
                EXPECT_EQ(patient->state, win ? "better" : "default");
                EXPECT_EQ(player.Find("goldstar")->visible, win);
            }
            player.Close();
            EXPECT_EQ(player.output().find("messagebox:"), std::string::npos) << player.output();
        }
        Player again(folder.Path());
        GoToRoom(again, game.door);
        EXPECT_EQ(again.Find(game.patient)->state, "better");
        EXPECT_TRUE(again.Find("goldstar")->visible);
    }
}

// The sum of the red, green and blue of every pixel in the box.
long long Brightness(const Frame& frame, int left, int top, int right, int bottom) {
    long long sum = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, frame.width); ++x) {
            const uint32_t p = frame.At(x, y);
            sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
        }
    return sum;
}

// A caught germ sparkles with Direct3D: the same moment of the same game is brighter around it than with
// DirectDraw, which has no particle effects.
TEST(DemoSubgames, ACaughtGermSparklesWithDirect3D) {
    std::map<std::string, long long> seen;
    for (const char* backend : {"directdraw", "direct3d"}) {
        SCOPED_TRACE(backend);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        Player player(folder.Path(), backend);
        GoToRoom(player, "puppydoor");
        player.ClickOn("gamebutton");
        player.ClickOn("Play1");
        player.Look();
        std::optional<Seen> germ;
        std::optional<std::pair<int, int>> at;
        const std::vector<Seen> all = Together(player.Cells(), player.Controls());
        for (const Seen& cell : player.Cells()) {
            if (cell.type != "bad" || !(at = LonePoint(cell, all))) continue;
            germ = cell;
            break;
        }
        ASSERT_TRUE(germ);
        player.Click(at->first, at->second);
        player.Wait(60);
        ASSERT_EQ(player.Find(germ->name)->fields.count("effects"),
                  std::string(backend) == "direct3d" ? 1u : 0u);
        seen[backend] = Brightness(player.Shown(), germ->x - 60, germ->y - 60, germ->x + germ->w + 60,
                                   germ->y + germ->h + 60);
    }
    EXPECT_GT(seen["direct3d"], seen["directdraw"]);
}

}  // namespace
}  // namespace pellavan

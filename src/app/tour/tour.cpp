#include "app/tour/tour.h"

#include <filesystem>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/tour/arcade_moves.h"
#include "app/tour/contact_sheet.h"
#include "app/tour/demo_player.h"
#include "app/tour/puzzle_moves.h"
#include "app/tour/shrunk_frame.h"
#include "app/tour/start_windows_picture.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/off_screen_form.h"
#include "platform/sdl/sdl_platform.h"

namespace pellavan {

namespace {

// The middle of a picture button or option control of a start-up window, from what the window shows.
std::pair<int, int> ControlMiddle(const System& system, const std::string& form, const std::string& control) {
    for (const auto& window : system.Forms()) {
        if (window->Name() != form) continue;
        for (const FormPicture& picture : window->Content().pictures)
            if (picture.visible && picture.name == control)
                return {picture.x + picture.width / 2, picture.y + picture.height / 2};
        for (const FormOption& option : window->Content().options)
            if (option.name == control) return {option.x + option.width / 2, option.y + option.height / 2};
    }
    Require(false, form + " shows no " + control);
    return {};
}

// What a stop of the tour is called on the contact sheet and in its file name.
struct Stop {
    const char* file;
    const char* caption;
};

// An arcade game of the second floor: the door to its patient's room, the screens, the patient, the moves.
struct ArcadeGame {
    const char* door;
    const char* room;
    const char* screen;
    const char* patient;
    void (*play)(DemoPlayer&, bool win, const PlayStep&);
    Stop playing, won;
};

const ArcadeGame kArcadeGames[] = {
    {"puppydoor",
     "floor2room1",
     "germgame",
     "puppy",
     PlayGermGame,
     {"germ-game", "Floor 2: the germ game, playing"},
     {"germ-game-won", "Floor 2: the germ game, won"}},
    {"hippodoor",
     "floor2room2",
     "toothgame",
     "hippo",
     PlayPlaqueGame,
     {"plaque-game", "Floor 2: the plaque game, playing"},
     {"plaque-game-won", "Floor 2: the plaque game, won"}},
    {"kittendoor",
     "floor2room3",
     "spacegame",
     "kitten",
     PlaySpaceGame,
     {"space-game", "Floor 2: the space game, playing"},
     {"space-game-won", "Floor 2: the space game, won"}},
};

// The first floor's patient is treated on two places of its picture, which the dump does not name: the
// tummy and the sore arm, given from the top-left corner of its box.
constexpr std::pair<int, int> kTummy{120, 245}, kSoreArm{175, 215};

// A game's play is shot at the first look, after this many, that shows a particle effect, or at the last.
constexpr int kFirstPlayShot = 12, kLastPlayShot = 150;
// The fireworks of a solved puzzle have spread this long after it stopped.
constexpr int kFireworksMs = 500;

class Tour {
  public:
    Tour(const TourOptions& options, std::ostream& log)
        : options_(options),
          log_(log),
          frames_(std::filesystem::path(options.outFolder) / "frames"),
          player_(options.gamePath, HeadlessOptions("direct3d", options.seed, false)) {
        std::filesystem::create_directories(frames_);
    }

    std::string Play() {
        StartWindows();
        FirstFloor();
        SecondFloor();
        Lab();
        player_.Close();
        Report();
        return ContactSheet();
    }

  private:
    const TourOptions& options_;
    std::ostream& log_;
    std::filesystem::path frames_;
    DemoPlayer player_;
    FontCache fonts_;
    std::vector<SheetPicture> pictures_;
    size_t reported_ = 0;  // how much of the game's own output is in the log already

    // The path of the next numbered stop's frame.
    std::string NextFrame(const Stop& stop) const {
        std::ostringstream name;
        name << std::setw(2) << std::setfill('0') << pictures_.size() + 1 << '-' << stop.file << ".png";
        return (frames_ / name.str()).string();
    }
    // Keeps the thumbnail of a frame written for the contact sheet and names it in the log.
    void Record(const Frame& frame, const std::string& path, const Stop& stop) {
        pictures_.push_back({ShrunkFrame(frame, kThumbWidth, kThumbHeight), stop.caption});
        Report();
        log_ << "frame " << path << ": " << stop.caption << std::endl;
    }
    // A picture made here (the start-up windows) as the next stop.
    void Keep(const Frame& frame, const Stop& stop) {
        const std::string path = NextFrame(stop);
        std::string error;
        Require(SaveFrameImage(frame, path, error), error);
        Record(frame, path, stop);
    }
    // The main window's last frame as the next stop, through the script's own shot.
    void Shoot(const Stop& stop) {
        const std::string path = NextFrame(stop);
        player_.Shot(path);
        Record(player_.Shown(), path, stop);
    }
    // The game's own output since the last report (message boxes, beeps), into the log.
    void Report() {
        const std::string output = player_.output();
        if (output.size() > reported_) log_ << output.substr(reported_) << std::flush;
        reported_ = output.size();
    }
    // Logs the object's dump line as the proof of a step.
    void Proof(const std::string& what, const std::string& name) {
        Report();
        const auto seen = player_.Find(name);
        Require(seen.has_value(), name + " is not on " + player_.Screen());
        log_ << what << ": " << seen->line << std::endl;
    }

    bool On(const std::string& screen) const { return player_.Screen() == screen; }
    bool Shows(const std::string& name) const {
        const auto seen = player_.View().Find(name);
        return seen && seen->visible;
    }
    std::string StateOf(const std::string& name) const {
        const auto seen = player_.View().Find(name);
        return seen ? seen->state : "";
    }
    void Go(const std::string& button, const std::string& screen) {
        player_.ClickOnUntil(button, [&] { return On(screen); });
        Report();
        log_ << "on " << screen << std::endl;
    }
    // The doctor's words are heard to the end before the child goes on.
    void WaitForTheDoctor() {
        player_.WaitUntil(
            [&] {
                const auto doctor = player_.View().Find("doctor");
                return !doctor || doctor->Field("playing") != "1";
            },
            15000);
    }

    void ClickUiControl(const std::string& form, const std::string& control) {
        const auto [x, y] = ControlMiddle(player_.Sys(), form, control);
        player_.UiClick(form, x, y);
        player_.Look();
    }

    void StartWindows() {
        player_.Wait(300);
        player_.Look();
        Require(player_.View().WindowField("PellavanPrompt", "visible") == "1", "the prompt is not shown");
        Keep(StartWindowsPicture(player_.Sys(), fonts_), {"start", "The start window and its character"});
        ClickUiControl("PellavanPrompt", "play");
        Require(player_.View().WindowField("frmDifficultyMenu", "visible") == "1",
                "the age question is not asked");
        ClickUiControl("frmDifficultyMenu", "optMedium");
        Require(player_.View().WindowField("frmDifficultyMenu", "optMedium") == "1", "no age was chosen");
        Keep(StartWindowsPicture(player_.Sys(), fonts_), {"age", "The age question, answered: 5 - 7"});
        ClickUiControl("frmDifficultyMenu", "ok");
        player_.Wait(500);
        player_.Look();
        Require(On("introscreen"), "the game did not start at its title");
        log_ << "on introscreen" << std::endl;
    }

    // As the first floor's walkthrough: the hall, the tool room's two tools, the bunny treated with them.
    void FirstFloor() {
        Go("playbadge", "floor1hall1");
        player_.Wait(1000);
        Shoot({"floor1-hall", "Floor 1: the hall"});
        Go("tooldoor", "emptyroom1");
        for (const char* tool : {"stethoscope", "bandage"}) {
            WaitForTheDoctor();
            player_.ClickOnUntil(tool, [&] { return !Shows(tool); });
            log_ << "won the " << tool << std::endl;
        }
        Shoot({"tool-room", "Floor 1: two tools won in the tool room"});
        Go("backarrow", "floor1hall1");
        Go("patientdoor", "patientroomdoor1");
        WaitForTheDoctor();
        Treat("stethoscope", kTummy);
        WaitForTheDoctor();
        Treat("bandage", kSoreArm);
        Require(StateOf("bunny") == "better2", "the bunny is " + StateOf("bunny") + ", not better");
        Proof("the bunny is treated", "bunny");
        player_.Wait(1000);
        Shoot({"bunny-treated", "Floor 1: the bunny, treated"});
        WaitForTheDoctor();
        Go("backarrow", "floor1hall1");
        WaitForTheDoctor();
        Go("elevatorhotspot", "elevator");
        Shoot({"elevator", "The elevator"});
        Go("floor2button", "floor2hall");
        Shoot({"floor2-hall", "Floor 2: the hall"});
    }

    // Takes the tool from the tray and uses it on that place of the bunny, which changes its state.
    void Treat(const std::string& tool, std::pair<int, int> place) {
        const auto inTray = player_.View().FindTool(tool + "tool");
        Require(inTray.has_value(), "the tray holds no " + tool);
        player_.ClickPointsOf(*inTray, [&] { return player_.Cursor() == tool; });
        const std::string before = StateOf("bunny");
        const auto bunny = player_.View().Find("bunny");
        Require(bunny.has_value(), "the bunny is not there");
        const int x = bunny->screenX + place.first, y = bunny->screenY + place.second;
        player_.Move(x, y);
        player_.Click(x, y);
        player_.Wait(500);
        player_.Look();
        Require(StateOf("bunny") != before, "the " + tool + " did nothing to the bunny");
        log_ << "the " << tool << " on the bunny: " << StateOf("bunny") << std::endl;
    }

    void SecondFloor() {
        for (const ArcadeGame& game : kArcadeGames) {
            Go(game.door, game.room);
            Go("gamebutton", game.screen);
            bool shot = false;
            game.play(player_, true, [&](int step) {
                if (shot || step < kFirstPlayShot) return;
                bool sparkles = false;
                for (const SeenObject& seen : player_.Objects()) sparkles |= !seen.Field("effects").empty();
                if (!sparkles && step < kLastPlayShot) return;
                player_.Wait(40);  // a frame drawn since the look
                Shoot(game.playing);
                shot = true;
            });
            player_.WaitUntil([&] { return On(game.room); }, 3000);
            Require(On(game.room), std::string(game.screen) + " did not end in " + game.room);
            Require(StateOf(game.patient) == "better", std::string(game.screen) + " was not won");
            Require(Shows("goldstar"), "the star of " + std::string(game.room) + " does not shine");
            Proof(std::string(game.screen) + " won", game.patient);
            player_.Wait(1000);
            Shoot(game.won);
            Go("backarrow", "floor2hall");
        }
    }

    void Lab() {
        Go("elevatorhotspot", "elevator");
        Go("floor3button", "floor3lab");
        Shoot({"lab", "Floor 3: the lab, the bear is scared"});
        Go("machine", "floor3machine");
        SolveTheNightLight();
        player_.ClickOnUntil("invention1", [&] { return Shows("Puzzle2"); });
        SolveTheMedicine();
        Go("invention2", "floor3lab");
        Require(StateOf("bear") == "better2", "the bear is " + StateOf("bear") + ", not happy");
        Proof("the bear is happy", "bear");
        player_.Wait(1000);
        Shoot({"happy-bear", "Floor 3: the bear, happy"});
    }

    // The light runs right along its row: a mirror turns it down above the goal, and the spare pipe, dragged
    // below the mirror, sends it right into the goal.
    void SolveTheNightLight() {
        player_.Look();
        const auto light = PieceOfType(player_, "light");
        const auto goal = PieceOfType(player_, "goal");
        const auto pipe = PieceOfType(player_, "lpipe");
        Require(light && goal && pipe, "the night-light puzzle lacks its light, goal or pipe");
        const int column = Grid(*goal).first - 3;
        PlacePiece(player_, "rightmirror", column, Grid(*light).second);
        DragPiece(player_, *pipe, "Puzzle1", column, Grid(*goal).second);
        RunPuzzle(player_, "Puzzle1");
        Require(FieldOf(player_, "Puzzle1", "solved") == "1", "the night-light puzzle was not solved");
        Proof("Puzzle1 solved", "Puzzle1");
        player_.Wait(kFireworksMs);
        Require(FieldOf(player_, "invention1", "effects").find("colFireworks") != std::string::npos,
                "no fireworks over the night-light");
        Proof("the fireworks", "invention1");
        Shoot({"puzzle-solved", "Floor 3: the night-light puzzle solved, fireworks"});
    }

    // The goal wants the berries before the honey: the ice melts in the light, and passes the berry factory
    // before the honey factory on its way along the row to the mirror on the goal.
    void SolveTheMedicine() {
        player_.Look();
        const auto ice = PieceOfType(player_, "matter", "Puzzle2");
        const auto goal = PieceOfType(player_, "goal", "Puzzle2");
        const auto berries = PieceOfType(player_, "berryfactory", "Puzzle2");
        const auto honey = PieceOfType(player_, "honeyfactory", "Puzzle2");
        Require(ice && goal && berries && honey, "the medicine puzzle lacks a piece");
        const int row = Grid(*ice).second;
        const int goalColumn = Grid(*goal).first;
        PlacePiece(player_, "rightmirror", goalColumn, row);
        DragPiece(player_, *honey, "Puzzle2", goalColumn - 2, row);
        DragPiece(player_, *berries, "Puzzle2", goalColumn - 3, row);
        RunPuzzle(player_, "Puzzle2");
        Require(FieldOf(player_, "Puzzle2", "solved") == "1", "the medicine puzzle was not solved");
        Proof("Puzzle2 solved", "Puzzle2");
    }

    std::string ContactSheet() {
        const std::string path = (std::filesystem::path(options_.outFolder) / "contact-sheet.png").string();
        const Frame sheet = PaintFormOffScreen(
            ContactSheetForm(pictures_, "Pellavan: the demo game played headless, start to finish"), fonts_);
        std::string error;
        Require(SaveFrameImage(sheet, path, error), error);
        return path;
    }
};

}  // namespace

std::string PlayTour(const TourOptions& options, std::ostream& log) {
    Tour tour(options, log);
    return tour.Play();
}

}  // namespace pellavan

#include "app/content_check.h"

#include <sstream>

#include "app/check_report.h"
#include "app/global_placement_check.h"
#include "app/sound_service.h"
#include "app/statement_check.h"
#include "engine/global_lookups.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/picture_reference.h"
#include "platform/exit_signal.h"
#include "platform/headless_system.h"
#include "shell/game_services.h"
#include "shell/global_registries.h"
#include "shell/graphics_setup.h"
#include "shell/progress_window.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

constexpr const char* kScreensFile = "\\Info\\screens.txt";

// A headless system whose message boxes become findings at the data-file line being read when they came.
class CheckingSystem : public HeadlessSystem {
  public:
    CheckingSystem(std::ostream& out, CheckReport& report) : HeadlessSystem(out), report_(&report) {}
    void Watch(const ReadingPlaces& reading) { reading_ = &reading; }
    void ReportTo(CheckReport& report) { report_ = &report; }

    MessageBoxAnswer ShowMessageBox(const std::string& title, const std::string& text,
                                    MessageBoxButtons buttons) override {
        const FilePlace place = reading_ ? reading_->Innermost() : FilePlace{};
        const std::string prefix = "File ", suffix = " not found";
        const bool missing = text.rfind(prefix, 0) == 0 && text.size() > prefix.size() + suffix.size() &&
                             text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
        const std::string file =
            missing ? text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()) : "";
        if (missing && place.file.empty()) {
            report_->Add(file, 0, true, "the file does not exist");
        } else if (missing) {
            report_->Add(place.file, place.line, true,
                         "names " + report_->Relative(file) + ", which does not exist");
        } else {
            // A fatal data error's box begins with "Error: ", which the finding already says.
            const std::string shown = text.rfind("Error: ", 0) == 0 ? text.substr(7) : text;
            report_->Add(place.file.empty() ? "Info" : place.file, place.line, true, OneLine(shown));
        }
        return HeadlessSystem::ShowMessageBox(title, text, buttons);
    }

  private:
    CheckReport* report_;
    const ReadingPlaces* reading_ = nullptr;
};

// What start-up loads, without what a run does besides: no run marker, no script variants, no event log,
// no saved game, no music, no tick. False when no drawing back-end could be set up, which ends the check.
bool LoadContent(GameContext& context) {
    context.ProgressBar = std::make_unique<ProgressWindow>(context);
    context.ProgressBar->TurnOnProgressBar();
    context.DirectXMode = true;
    CreateGlobalRegistries(context);
    SetUpGraphics(context);
    if (context.ExitRequested) return false;
    LoadGlobalSoundStates(context);
    context.Captions.Load(context);
    context.TheLogicLayer = std::make_shared<GameLogicLayer>(context);
    LoadGlobalScriptStates(context);
    LoadGlobalPictures(context, context.Graphics.get(), *context.GlobalPictures);
    LoadGlobalGameObjects(context);
    LoadGlobalHotspotObjects(context);
    context.ProgressBar->TurnOffProgressBar();
    auto& layer = *context.TheLogicLayer;
    layer.m_ptrScreenKeeper = std::make_unique<ScreenKeeper>(context);
    layer.m_ptrScreenKeeper->InitializeScreenKeeper(kScreensFile, context.TheLogicLayer);
    return true;
}

// Every registered screen with the line of "screens.txt" that names it.
struct ScreenLine {
    std::string name;
    int line;
};

std::vector<ScreenLine> RegisteredScreens(GameContext& context) {
    std::vector<ScreenLine> screens;
    const auto& registry = context.TheLogicLayer->m_ptrScreenKeeper->ScreenInfo();
    DataFileReader reader(context, context.GamePath + kScreensFile);
    for (std::string path; reader.Next(path);) {
        for (const auto& entry : registry.Entries()) {
            if (entry.value.m_strScreenFilePath == path) {
                screens.push_back({entry.value.m_strScreenName, reader.LineNumber()});
                break;
            }
        }
    }
    return screens;
}

// A screen that nothing enters: neither the start nor any message a script sends names it.
void ReportUnreachable(GameContext& context, const std::vector<ScreenLine>& screens,
                       const std::set<std::string>& entered, CheckReport& report) {
    for (const auto& screen : screens) {
        if (entered.count(ToLower(screen.name))) continue;
        report.Add(context.GamePath + kScreensFile, screen.line, false,
                   "screen '" + screen.name + "' is never entered: no script sends cs_" + screen.name +
                       " or subgame_" + screen.name);
    }
}

// A game loaded for checking only, over services of its own: message boxes and warnings become findings of
// the report it is told to fill, and nothing of it reaches a game that may be running beside it.
class CheckingGame {
  public:
    CheckingGame(const std::string& gamePath, CheckReport& report)
        : sound_(clock_, false), system_(discarded_, report), services_(system_, clock_, 1, gamePath) {
        GameContext& context = services_.context;
        system_.Watch(context.Reading);
        context.audio = &sound_.Engine();
        context.MakeBackEnd = CreateBackEnd;
        context.SeedOverride = 1;
        context.GameFolderReadOnly = true;
        context.CheckingContent = true;
        context.log.SetWriter(nullptr);
        ReportTo(report);
    }
    GameContext& Context() { return services_.context; }
    void ReportTo(CheckReport& report) {
        system_.ReportTo(report);
        services_.context.log.Listen(
            [&report](const std::string& file, int line, const std::string& message) {
                report.Add(file, line, false, message);
            });
    }

  private:
    std::ostringstream discarded_;
    VirtualClock clock_;
    SoundService sound_;
    CheckingSystem system_;
    GameServices services_;
};

}  // namespace

int RunContentCheck(const std::string& gamePath, std::ostream& out, CheckFormat format) {
    const FileSystem files;
    CheckReport report(files, gamePath);
    CheckingGame game(gamePath, report);
    GameContext& context = game.Context();
    GlobalPlacements placements;
    context.OnGlobalPlaced = [&placements](const std::string& name, const std::string& line,
                                           const FilePlace& place) { placements.Add(name, line, place); };
    try {
        if (LoadContent(context)) {
            const auto screens = RegisteredScreens(context);
            StatementCheck statements(context, report);
            for (const auto& screen : screens) {
                const GameObjectPtr object = context.TheLogicLayer->m_ptrScreenKeeper->GetScreen(screen.name);
                if (!object) continue;
                context.TheLogicLayer->m_ptrCurrentScreen = object;
                statements.CheckTree(object);
            }
            context.TheLogicLayer->m_ptrCurrentScreen = nullptr;
            for (const auto& global : context.GlobalObjects->Snapshot()) statements.CheckTree(global);
            ReportUnreachable(context, screens, statements.EnteredScreens(), report);
            placements.Report(report);
        }
    } catch (const ExitSignal&) {
        // A fatal data error has been reported with its message; nothing after it can be loaded.
    }
    report.Print(out, format);
    return report.HasErrors() ? 1 : 0;
}

std::set<std::string> CheckScreen(const std::string& gamePath, const std::string& screenName,
                                  CheckReport& report) {
    const FileSystem files;
    CheckReport shared(files, gamePath);
    CheckingGame game(gamePath, shared);
    GameContext& context = game.Context();
    std::set<std::string> folders;
    try {
        // What the shared content says was said at start-up; only the screen's own findings count.
        if (!LoadContent(context)) return folders;
        game.ReportTo(report);
        const GameObjectPtr screen = context.TheLogicLayer->m_ptrScreenKeeper->GetScreen(screenName);
        if (!screen) return folders;
        folders = ObjectFolders(context, screen);
        context.TheLogicLayer->m_ptrCurrentScreen = screen;
        StatementCheck(context, report).CheckTree(screen);
    } catch (const ExitSignal&) {
        // A fatal data error has been reported with its message.
    }
    return folders;
}

std::set<std::string> ObjectFolders(EngineContext& context, const GameObjectPtr& screen) {
    std::set<std::string> folders;
    std::vector<GameObjectPtr> pending{screen};
    while (!pending.empty()) {
        const GameObjectPtr object = pending.back();
        pending.pop_back();
        // Shared objects are loaded once for the whole game; a screen's reload builds only its own.
        if (!object || IsGlobalObject(context, object->ObjectName())) continue;
        const std::string marked = object->LoadCurrentDirectory("<CurrentDirectory>\\.");
        folders.insert(context.GamePath + marked.substr(0, marked.size() - 1));
        for (const auto& child : object->Children().Snapshot()) pending.push_back(child);
    }
    return folders;
}

}  // namespace pellavan

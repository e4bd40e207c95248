#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "goal_table.h"

namespace pellavan {
namespace {

namespace fs = std::filesystem;

// The peak resident size of a program run as a process to its end, in MiB, with SDL's dummy drivers where
// there is no display; nothing when it did not end well. GNU time starts the program and reads its
// ru_maxrss: a child forked from this process would count this process's own pages, kept by the fork, in
// its peak.
double PeakRssMb(const std::vector<std::string>& arguments, const fs::path& workFolder) {
    const fs::path report = workFolder / "peak-rss.txt";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workFolder.c_str()) != 0) _exit(127);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::vector<std::string> timed = {"/usr/bin/time", "-q", "-f", "%M", "-o", report.string()};
        timed.insert(timed.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (const auto& a : timed) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, 1), dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    double kib = 0;
    std::ifstream(report) >> kib;
    return kib / 1024.0;
}

// A folder of the bench's own with a copy of the demo game that has never played.
struct FreshGame {
    fs::path root = fs::temp_directory_path() / ("pellavan-bench-rss-" + std::to_string(getpid()));
    FreshGame() { Renew(); }
    ~FreshGame() { fs::remove_all(root); }
    // The game and the folder it runs in, afresh; anything else kept in the root stays.
    void Renew() {
        fs::remove_all(Game());
        fs::remove_all(Work());
        fs::create_directories(root / "game");
        fs::create_directories(root / "work");
        fs::copy(fs::path(PELLAVAN_GAME_DIR) / "Info", root / "game" / "Info", fs::copy_options::recursive);
    }
    fs::path Game() const { return root / "game"; }
    fs::path Work() const { return root / "work"; }
};

std::string Program() {
    return (fs::path(PELLAVAN_GAME_DIR) / "pellavan").string();
}

// The reference: a do-nothing SDL program, measured in the same run.
double IdleSdlMb(const FreshGame& fresh) {
    return PeakRssMb({PELLAVAN_IDLE_SDL}, fresh.Work());
}

// Runs the program with `arguments` from a fresh copy of the demo each time; reports the median peak
// beside the do-nothing SDL program's, measured in the same loop.
void MeasurePeaks(benchmark::State& state, FreshGame& fresh, const std::vector<std::string>& arguments,
                  const std::string& measure, double goalMb) {
    std::vector<double> peaks, idle;
    for (auto _ : state) {
        fresh.Renew();
        const double start = WallMs();
        const double peak = PeakRssMb(arguments, fresh.Work());
        state.SetIterationTime((WallMs() - start) / 1e3);
        if (peak <= 0) {
            state.SkipWithError("the program did not end well (is it built next to the game folder?)");
            return;
        }
        peaks.push_back(peak);
        idle.push_back(IdleSdlMb(fresh));
    }
    const double figure = Median(peaks), reference = Median(idle);
    state.counters["peak_rss_mib"] = figure;
    state.counters["idle_sdl_mib"] = reference;
    AddGoalRow(measure, "MiB", figure, "a do-nothing SDL program", reference, Goal::FigureAtMost(goalMb));
}

// Runs a script of the game from a fresh folder a few times.
void MeasureRun(benchmark::State& state, const std::string& measure, std::vector<std::string> options,
                const std::string& script, double goalMb) {
    FreshGame fresh;
    std::vector<std::string> arguments = {Program(),    "--skip-dialogs",      "--seed",   "1",
                                          "--game-dir", fresh.Game().string(), "--script", script};
    arguments.insert(arguments.end(), options.begin(), options.end());
    MeasurePeaks(state, fresh, arguments, measure, goalMb);
}

const std::string kFloor1 = std::string(PELLAVAN_SOURCE_DIR) + "/game/floor1-walkthrough.txt";
const std::string kAllFloors = std::string(PELLAVAN_SOURCE_DIR) + "/bench/all-floors.txt";

void BM_PeakRssHeadlessFirstFloor(benchmark::State& state) {
    MeasureRun(state, "peak RSS, headless first floor from a fresh folder (floor1-walkthrough)",
               {"--headless"}, kFloor1, 70);
}
BENCHMARK(BM_PeakRssHeadlessFirstFloor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PeakRssAllFloorsDirectDraw(benchmark::State& state) {
    MeasureRun(state, "peak RSS, headless all floors, DirectDraw (bench/all-floors.txt)",
               {"--headless", "--backend", "directdraw"}, kAllFloors, 75);
}
BENCHMARK(BM_PeakRssAllFloorsDirectDraw)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PeakRssAllFloorsDirect3D(benchmark::State& state) {
    MeasureRun(state, "peak RSS, headless all floors, Direct3D", {"--headless", "--backend", "direct3d"},
               kAllFloors, 80);
}
BENCHMARK(BM_PeakRssAllFloorsDirect3D)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// In a window the script's waits are real time: about 75 s a run.
void BM_PeakRssWindowedAllFloors(benchmark::State& state) {
    MeasureRun(state, "peak RSS, windowed all floors (SDL's dummy video driver without a display)", {},
               kAllFloors, 80);
}
BENCHMARK(BM_PeakRssWindowedAllFloors)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest photos the wizard accepts, made once: 5792 x 5792 pixels (the most a photo may have), as a
// progressive JPEG with its colour at half resolution (the decoder keeps every coefficient of such a file)
// and as 24- and 32-bit bitmaps (96 and 128 MB files). Noise, so that the JPEG's file is as large as it gets.
void WriteProgressiveJpeg(const fs::path& path, int side) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(side) * 3);
    std::minstd_rand noise(1);
    while (info.next_scanline < info.image_height) {
        for (auto& byte : row) byte = static_cast<uint8_t>(noise());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteBitmap(const fs::path& path, int side, uint32_t bits) {
    const uint32_t rowBytes = (static_cast<uint32_t>(side) * bits / 8 + 3) / 4 * 4;
    const uint32_t size = 54 + rowBytes * static_cast<uint32_t>(side);
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
    };
    out << "BM";
    put(size, 4), put(0, 4), put(54, 4);
    put(40, 4), put(static_cast<uint32_t>(side), 4), put(static_cast<uint32_t>(side), 4), put(1, 2),
        put(bits, 2);
    put(0, 4), put(rowBytes * static_cast<uint32_t>(side), 4), put(2835, 4), put(2835, 4), put(0, 4),
        put(0, 4);
    std::string row(rowBytes, '\0');
    for (uint32_t i = 0; i < static_cast<uint32_t>(side) * bits / 8; ++i) row[i] = static_cast<char>(i * 7);
    for (int y = 0; y < side; ++y) out.write(row.data(), rowBytes);
}

// The wizard driven as the tests drive it: the photo chosen, an outline of four points, each stage on.
void MeasureWizard(benchmark::State& state, const std::string& measure, const std::string& photoName) {
    constexpr int kSide = 5792;
    FreshGame fresh;
    const fs::path photo = fresh.root / photoName;
    if (photoName.ends_with(".jpg"))
        WriteProgressiveJpeg(photo, kSide);
    else
        WriteBitmap(photo, kSide, photoName.ends_with("32.bmp") ? 32 : 24);
    const fs::path script = fresh.root / "wizard.txt";
    std::ofstream(script) << "ui PellavanPrompt photo\n"
                             "ui frmSelectPicture browse "
                          << photo.string()
                          << "\n"
                             "ui frmSelectPicture next\n"
                             "uiclick frmPartitionPicture 10 141\n"
                             "uiclick frmPartitionPicture 50 141\n"
                             "uiclick frmPartitionPicture 50 161\n"
                             "uiclick frmPartitionPicture 10 161\n"
                             "ui frmPartitionPicture next\n"
                             "ui frmEditDoctorCursor next\n"
                             "ui frmDone done\n"
                             "send exitgame\n";
    MeasurePeaks(state, fresh,
                 {Program(), "--headless", "--seed", "1", "--game-dir", fresh.Game().string(), "--script",
                  script.string()},
                 measure, 250);
}

void BM_PeakRssWizardLargestProgressiveJpeg(benchmark::State& state) {
    MeasureWizard(state,
                  "peak RSS, the photo wizard with a 5792 x 5792 progressive JPEG (the largest it takes)",
                  "largest.jpg");
}
BENCHMARK(BM_PeakRssWizardLargestProgressiveJpeg)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_PeakRssWizardLargestBitmap(benchmark::State& state) {
    MeasureWizard(state, "peak RSS, the photo wizard with a 5792 x 5792 24-bit bitmap (96 MB)",
                  "largest.bmp");
}
BENCHMARK(BM_PeakRssWizardLargestBitmap)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PeakRssWizardLargest32BitBitmap(benchmark::State& state) {
    MeasureWizard(state,
                  "peak RSS, the photo wizard with a 5792 x 5792 32-bit bitmap (128 MB, the largest file)",
                  "largest32.bmp");
}
BENCHMARK(BM_PeakRssWizardLargest32BitBitmap)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan

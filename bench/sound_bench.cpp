#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "media/sound/audio_engine.h"
#include "media/sound/device/sound_devices.h"
#include "media/sound/mixer.h"

namespace pellavan {
namespace {

// Makes a test file with the ffmpeg command; empty when that command is missing or fails.
std::string MakeSoundFile(const std::string& name, const std::string& codecArgs, int seconds) {
    const std::string path = "/tmp/pellavan_bench_" + name;
    const std::string command =
        "ffmpeg -y -loglevel error -f lavfi -i \"sine=frequency=440:duration=" + std::to_string(seconds) +
        "\" " + codecArgs + " " + path;
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0) return {};
    return path;
}

// Real-time factor: seconds of sound decoded per second spent decoding.
void DecodeFile(benchmark::State& state, const std::string& path) {
    if (path.empty()) {
        state.SkipWithError("no test file: the ffmpeg command is missing or failed");
        return;
    }
    auto decoder = CreateFfmpegDecoder();
    double seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string error;
        const auto pcm = decoder->Decode(path, error);
        if (!pcm) {
            state.SkipWithError(error.c_str());
            break;
        }
        seconds += pcm->Duration();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["realtime_factor"] = seconds / spent.count();
}

void BM_DecodeWma3Minutes(benchmark::State& state) {
    static const std::string path = MakeSoundFile("music.wma", "-c:a wmav2 -b:a 64k", 180);
    DecodeFile(state, path);
}
BENCHMARK(BM_DecodeWma3Minutes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every short .wma clip of the demo game (spoken lines and effects, the files the game plays), decoded
// once per iteration; CPU time, and the seconds of sound decoded per CPU second.
void BM_DecodeTheGamesShortWmaClips(benchmark::State& state) {
    std::vector<std::string> clips;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PELLAVAN_GAME_DIR)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.size() > 4 && path.substr(path.size() - 4) == ".wma" &&
            entry.file_size() < 400 * 1024)
            clips.push_back(path);
    }
    if (clips.empty()) {
        state.SkipWithError("the demo game has no .wma clips");
        return;
    }
    auto decoder = CreateFfmpegDecoder();
    double seconds = 0, cpuMs = 0;
    for (auto _ : state) {
        cpuMs += CpuMsOf([&] {
            for (const auto& clip : clips) {
                std::string error;
                if (const auto pcm = decoder->Decode(clip, error)) seconds += pcm->Duration();
            }
        });
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["realtime_factor"] = seconds / (cpuMs / 1e3);
    state.counters["ms_per_clip"] = cpuMs / static_cast<double>(state.iterations() * clips.size());
}
BENCHMARK(BM_DecodeTheGamesShortWmaClips)->Unit(benchmark::kMillisecond);

// What loading the demo's music costs before it can play (its first seconds), against decoding it whole,
// which is what loading it cost before long sounds were decoded as they play.
void BM_LoadTheMusicVsDecodingItWhole(benchmark::State& state) {
    const std::string music = std::string(PELLAVAN_GAME_DIR) + "/Info/doodle.wma";
    auto decoder = CreateFfmpegDecoder();
    std::string error;
    if (!decoder->Decode(music, error)) {
        state.SkipWithError(("the demo's music: " + error).c_str());
        return;
    }
    Interleaved timed;
    timed.Run(
        state,
        [&] { benchmark::DoNotOptimize(decoder->DecodeStart(music, AudioEngine::kFirstFrames, error)); },
        [&] { benchmark::DoNotOptimize(decoder->Decode(music, error)); });
    timed.Report(state, "load", "whole_decode");
}
BENCHMARK(BM_LoadTheMusicVsDecodingItWhole)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// One second of output with N voices running at mixed settings; the counter is the cost of one voice for
// one second of sound.
void BM_MixOneSecond(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    std::vector<int16_t> samples(10 * PcmBuffer::kRate * PcmBuffer::kChannels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 37) % 2000);
    auto buffer = std::make_shared<PcmBuffer>(std::move(samples));
    Mixer mixer;
    for (int v = 0; v < voices; ++v) {
        const Mixer::VoiceId id = mixer.CreateVoice();
        mixer.SetBuffer(id, buffer);
        mixer.SetVolume(id, -100 * v);
        mixer.SetBalance(id, v % 2 ? 500 : -500);
        if (v % 4 == 3) mixer.SetRate(id, 1.25);  // some voices take the interpolating path
        mixer.Run(id);
    }
    std::vector<int16_t> out(1024 * PcmBuffer::kChannels);
    for (auto _ : state) {
        for (size_t done = 0; done < PcmBuffer::kRate; done += 1024) mixer.Mix(out.data(), 1024);
        for (Mixer::VoiceId id = 0; id < voices; ++id) {
            if (mixer.ReachedEnd(id)) mixer.SetPosition(id, 0), mixer.Run(id);
        }
    }
    benchmark::DoNotOptimize(out.data());
    state.counters["per_voice_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * voices,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellavan

#pragma once
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pellavan {

// CPU time of this process in milliseconds: what the work costs the machine, whatever else runs on it.
inline double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall-clock milliseconds, for what waits as well as works.
inline double WallMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU milliseconds that one call of `work` took.
template <class Work>
double CpuMsOf(Work&& work) {
    const double start = CpuMs();
    work();
    return CpuMs() - start;
}

// The median of the samples (the samples are reordered).
inline double Median(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// A measured piece of work and its reference, timed turn about in the same loop so that both see the same
// machine; the benchmark's own time is the measured work's CPU time.
struct Interleaved {
    std::vector<double> measured, reference;

    template <class State, class Work, class Reference>
    void Run(State& state, Work&& work, Reference&& referenceWork) {
        for (auto _ : state) {
            const double ms = CpuMsOf(work);
            state.SetIterationTime(ms / 1e3);
            measured.push_back(ms);
            reference.push_back(CpuMsOf(referenceWork));
        }
    }
    // Sets `<name>_ms`, `<referenceName>_ms` and `vs_<referenceName>` from the medians.
    template <class State>
    void Report(State& state, const char* name, const char* referenceName) {
        const double work = Median(measured), base = Median(reference);
        state.counters[std::string(name) + "_ms"] = work;
        state.counters[std::string(referenceName) + "_ms"] = base;
        state.counters[std::string("vs_") + referenceName] = base > 0 ? work / base : 0;
    }
};

}  // namespace pellavan

#pragma once
#include <cstdint>
#include <random>

namespace pellavan {

// Uniform numbers in [0, 1). Seeded from the clock unless the run was given a seed.
class Random {
  public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    double Next() { return std::generate_canonical<double, 53>(engine_) * kBelowOne; }

  private:
    // generate_canonical may return exactly 1.0 on some libraries; scaling keeps the result below 1.
    static constexpr double kBelowOne = 0.99999999999999989;
    std::mt19937_64 engine_;
};

}  // namespace pellavan

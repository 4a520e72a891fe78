#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The runtime's random source. Seeded from the clock by default; tests give a seed.
class Random {
public:
    Random();
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double next();
    void seed(std::uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

}  // namespace platform

#pragma once

#include <cstdint>

namespace engine {

/// Seedable uniform random numbers shared by the whole game.
class Random {
  public:
    static void Seed(uint64_t seed);
    /// Uniform in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [min, max) like an index draw; returns min when max <= min.
    static int Range(int min, int maxExclusive);
    static float Value();
};

}  // namespace engine

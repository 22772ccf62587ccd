/*
 * Draws every number from one shared engine with a fixed starting seed, so runs repeat the same
 * sequence unless Seed is called.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eedULL);
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The distribution includes both bounds, so Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

}  // namespace engine

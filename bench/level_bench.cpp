// Loading the whole level catalogue (read and parse every shipped level file) against only reading
// the same files' bytes. Reported: µs per catalogue load and the ratio of the two; the goal is <= 3.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/data/Resources.h"
#include "level/LevelManager.h"

namespace {

void UseShippedLevels() {
    engine::Resources::SetRoot(GRIDEATER_RESOURCES_DIR);
}

// Shown with an SI prefix: "250u" is 250 µs.
benchmark::Counter SecondsPerLoad(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadLevelBytes(benchmark::State& state) {
    UseShippedLevels();
    for (auto _ : state) {
        auto texts = engine::Resources::LoadAllText("Level");
        benchmark::DoNotOptimize(texts);
    }
    state.counters["per_load"] = SecondsPerLoad(state);
}

void BM_GetAllData(benchmark::State& state) {
    UseShippedLevels();
    for (auto _ : state) {
        auto levels = LevelManager::Instance().GetAllData();
        benchmark::DoNotOptimize(levels);
    }
    state.counters["per_load"] = SecondsPerLoad(state);
}

// Both measured in one loop, so the ratio compares like with like on this machine.
void BM_GetAllDataRatioToReadingBytes(benchmark::State& state) {
    UseShippedLevels();
    double parseSeconds = 0;
    double readSeconds = 0;
    size_t levelCount = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto levels = LevelManager::Instance().GetAllData();
        benchmark::DoNotOptimize(levels);
        auto t1 = std::chrono::steady_clock::now();
        auto texts = engine::Resources::LoadAllText("Level");
        benchmark::DoNotOptimize(texts);
        auto t2 = std::chrono::steady_clock::now();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        readSeconds += std::chrono::duration<double>(t2 - t1).count();
        levelCount = levels.size();
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["levels"] = static_cast<double>(levelCount);
    state.counters["get_all_data_us"] = parseSeconds / iterations * 1e6;
    state.counters["read_bytes_us"] = readSeconds / iterations * 1e6;
    state.counters["ratio"] = readSeconds > 0 ? parseSeconds / readSeconds : 0;
}

BENCHMARK(BM_ReadLevelBytes);
BENCHMARK(BM_GetAllData);
BENCHMARK(BM_GetAllDataRatioToReadingBytes);

}  // namespace

BENCHMARK_MAIN();

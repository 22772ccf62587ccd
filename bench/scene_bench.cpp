// One scene step with 10,000 active objects, each with a component that moves its object,
// against a plain loop doing the same transform writes. Reported: ns per object and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace {

// Sets both how many objects are made and the divisor of the per-object figures, so the two cannot
// drift apart.
constexpr int kObjects = 10000;

// Update makes the same read, add and write as the plain loops below. Change them together, or the
// ratio no longer shows just what the scene's own stepping adds.
class Drifter : public engine::Component {
  public:
    void Update() override {
        auto p = transform().localPosition();
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

// The pointers in objects are borrowed from scene and are valid only as long as it is.
struct World {
    engine::Scene scene;
    std::vector<engine::SceneObject*> objects;
    World() {
        scene.MakeActive();
        for (int i = 0; i < kObjects; ++i) {
            auto* obj = scene.CreateObject("Cube");
            obj->AddComponent<Drifter>();
            objects.push_back(obj);
        }
        // The first step runs here, before any timed loop, so work done once for new components
        // stays out of the figures.
        scene.Step(1.0f / 60);
    }
};

void BM_PlainTransformLoop(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (auto* obj : world.objects) {
            auto p = obj->transform().localPosition();
            p.x += 0.001f;
            obj->transform().SetLocalPosition(p);
        }
        // Makes the compiler treat the position writes as seen, so it cannot drop them or merge
        // them across iterations.
        benchmark::ClobberMemory();
    }
    // The rate is objects per second, and inverting it gives seconds per object: 100 iterations
    // are 1,000,000 objects, which in 0.02 s come to 2e-8, printed as 20n.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneStep(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.scene.Step(1.0f / 60);
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both measured in one run, so the ratio compares like with like on this machine.
void BM_SceneStepRatioToPlainLoop(benchmark::State& state) {
    World world;
    double sceneSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world.scene.Step(1.0f / 60);
        auto t1 = std::chrono::steady_clock::now();
        for (auto* obj : world.objects) {
            auto p = obj->transform().localPosition();
            p.x += 0.001f;
            obj->transform().SetLocalPosition(p);
        }
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Both sums cover the same n object moves, so 0.02 s over 100 iterations gives 0.02 * 1e9 /
    // 1,000,000 = 20 ns.
    double n = static_cast<double>(state.iterations()) * kObjects;
    state.counters["scene_ns_per_object"] = sceneSeconds * 1e9 / n;
    state.counters["plain_ns_per_object"] = plainSeconds * 1e9 / n;
    state.counters["ratio"] = plainSeconds > 0 ? sceneSeconds / plainSeconds : 0;
}

}  // namespace

BENCHMARK(BM_PlainTransformLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneStepRatioToPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

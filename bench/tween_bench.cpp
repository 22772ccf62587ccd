// 10,000 running tweens advanced by one scene step, against a plain loop that computes and writes
// the same eased values in the same run. Reported: ns per tween per frame and the ratio (goal <= 4).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Ease kCurve = engine::Ease::InOutQuad;

// Durations cycle through seven values from 1.0 to 1.6 seconds (i = 9 gives 9 % 7 = 2, so 1.2),
// which spreads the turnarounds over different frames. Both sides of the comparison take their
// durations from here.
float DurationOf(int i) {
    return 1.0f + 0.1f * static_cast<float>(i % 7);
}

// What a tween does, written out by hand: move the clock, wrap the yoyo, ease, write.
struct PlainFloats {
    std::vector<float> values;
    std::vector<float> elapsed;
    std::vector<float> durations;
    std::vector<bool> backwards;

    PlainFloats() : values(kTweens, 0.0f), elapsed(kTweens, 0.0f), durations(kTweens), backwards(kTweens) {
        for (int i = 0; i < kTweens; ++i) {
            durations[i] = DurationOf(i);
        }
    }
    void Step(float dt) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += dt;
            // Subtracting the duration keeps the overshoot: at 1.01 of 1.0 seconds the next leg
            // starts at 0.01. One subtraction is enough because kFrame is far shorter than the
            // shortest duration.
            if (elapsed[i] >= durations[i]) {
                elapsed[i] -= durations[i];
                backwards[i] = !backwards[i];
            }
            float p = elapsed[i] / durations[i];
            // On the way back the progress is mirrored before easing, so p = 0.25 is evaluated at
            // 0.75 and the value falls towards 0.
            values[i] = engine::Evaluate(kCurve, backwards[i] ? 1.0f - p : p);
        }
        // Makes the stores count as observed; otherwise the compiler could drop them where nothing
        // reads the values.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
};

struct FloatTweens {
    engine::Scene scene;
    // Must keep its size once the tweens exist: their getters and setters hold raw pointers to its
    // elements.
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);

    FloatTweens() {
        scene.MakeActive();
        engine::Time::Reset();
        auto* owner = scene.CreateObject("Values");
        for (int i = 0; i < kTweens; ++i) {
            float* value = &values[i];
            engine::Tween::To(
                *owner, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, DurationOf(i))
                .SetEase(kCurve)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        // Runs one step during setup, so the work of the first frame stays out of the timed
        // sections.
        scene.Step(kFrame);
    }
};

struct MoveTweens {
    engine::Scene scene;
    std::vector<engine::Transform*> transforms;

    MoveTweens() {
        scene.MakeActive();
        engine::Time::Reset();
        for (int i = 0; i < kTweens; ++i) {
            auto& t = scene.CreateObject("Cube")->transform();
            transforms.push_back(&t);
            // The target and the durations must match those of the plain loop in
            // BM_MoveTweensRatioToPlainLoop, or the two sides do different work.
            engine::Tween::MoveLocal(t, {1, 2, 3}, DurationOf(i))
                .SetEase(kCurve)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        scene.Step(kFrame);
    }
};

void ReportRatio(benchmark::State& state, double tweenSeconds, double plainSeconds) {
    // One iteration advances kTweens tweens: 0.05 seconds over 100 iterations gives n = 1,000,000
    // and 50 ns per tween.
    double n = static_cast<double>(state.iterations()) * kTweens;
    state.counters["tween_ns_per_tween"] = tweenSeconds * 1e9 / n;
    state.counters["plain_ns_per_value"] = plainSeconds * 1e9 / n;
    state.counters["ratio"] = plainSeconds > 0 ? tweenSeconds / plainSeconds : 0;
}

template <class Fn>
double Seconds(Fn&& fn) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Float tweens through a getter and setter against the plain loop writing the same floats.
void BM_FloatTweensRatioToPlainLoop(benchmark::State& state) {
    FloatTweens tweens;
    PlainFloats plain;
    double tweenSeconds = 0;
    double plainSeconds = 0;
    // The two sides alternate within each iteration, so a change in machine speed touches both.
    // The library's own time covers their sum; only the counters tell them apart.
    for (auto _ : state) {
        tweenSeconds += Seconds([&] {
            tweens.scene.Step(kFrame);
            benchmark::ClobberMemory();
        });
        plainSeconds += Seconds([&] { plain.Step(kFrame); });
    }
    ReportRatio(state, tweenSeconds, plainSeconds);
}

// Local-position tweens of 10,000 objects against a plain loop making the same transform writes.
void BM_MoveTweensRatioToPlainLoop(benchmark::State& state) {
    MoveTweens tweens;
    PlainFloats plain;
    double tweenSeconds = 0;
    double plainSeconds = 0;
    const engine::Vec3 end{1, 2, 3};
    for (auto _ : state) {
        tweenSeconds += Seconds([&] {
            tweens.scene.Step(kFrame);
            benchmark::ClobberMemory();
        });
        plainSeconds += Seconds([&] {
            plain.Step(kFrame);
            for (int i = 0; i < kTweens; ++i) {
                // Adds the cost of the transform write to the plain side: a value of 0.5 writes
                // (0.5, 1, 1.5).
                tweens.transforms[i]->SetLocalPosition(end * plain.values[i]);
            }
            benchmark::ClobberMemory();
        });
    }
    ReportRatio(state, tweenSeconds, plainSeconds);
}

}  // namespace

BENCHMARK(BM_FloatTweensRatioToPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveTweensRatioToPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// One physics step of a full board: 5,000 touching trigger cubes under a grid, still or turning,
// and one kinematic eater sweeping across them, against the essential work done by brute force in
// the grid's space: the eater's box taken into the grid's space once, then tested against every
// cube's box (kept in a flat list) for overlap. Both run on the same board, moved the same way, in
// the same run, in alternating batches; reported: the medians over batches of µs per step for both
// and of their ratio (goal: at most 1, still and turning).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 50;
constexpr int kRows = 100;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kStepsPerBatch = 32;

struct Bounds {
    Vec3 min;
    Vec3 max;
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

Bounds BoxBounds(const engine::Mat4& m, Vec3 center, Vec3 size) {
    const Vec3 c = m.TransformPoint(center);
    const Vec3 half = size * 0.5f;
    Vec3 extent{std::fabs(m.m[0]) * half.x + std::fabs(m.m[4]) * half.y + std::fabs(m.m[8]) * half.z,
                std::fabs(m.m[1]) * half.x + std::fabs(m.m[5]) * half.y + std::fabs(m.m[9]) * half.z,
                std::fabs(m.m[2]) * half.x + std::fabs(m.m[6]) * half.y + std::fabs(m.m[10]) * half.z};
    return {c - extent, c + extent};
}

class Board {
  public:
    explicit Board(bool turning) : turning_(turning) {
        engine::Time::Reset();
        scene_.MakeActive();
        grid_ = scene_.CreateObject("Grids");
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                auto* cube = scene_.CreateObject("Cube", grid_);
                cube->transform().SetLocalPosition({float(c - kColumns / 2), float(r - kRows / 2), -1});
                auto* box = cube->AddComponent<engine::BoxCollider>();
                box->SetTrigger(true);
                const engine::Transform& t = cube->transform();
                cubeBoxes_.push_back(
                    BoxBounds(engine::Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()),
                              box->center(), box->size()));
            }
        }
        eater_ = scene_.CreateObject("Eater");
        eaterBox_ = eater_->AddComponent<engine::BoxCollider>();
        eaterBox_->SetTrigger(true);
        eater_->AddComponent<engine::Rigidbody>()->isKinematic = true;
        for (int i = 0; i < 3; ++i) {
            Advance();
            scene_.Step(kFrameTime);
        }
    }

    void Advance() {
        ++frame_;
        if (turning_) {
            grid_->transform().Rotate({0, 0, 0.75f});
        }
        const float t = static_cast<float>(frame_);
        eater_->transform().SetPosition({20 * std::sin(t * 0.05f), 40 * std::cos(t * 0.031f), -1});
    }

    /// One fixed physics step, without the rest of the frame.
    void PhysicsStep() { scene_.System<engine::PhysicsWorld>().FixedStep(); }

    int BruteForcePass() const {
        const engine::Mat4 eaterToGrid =
            grid_->transform().worldToLocalMatrix() * eater_->transform().localToWorldMatrix();
        const Bounds eater = BoxBounds(eaterToGrid, eaterBox_->center(), eaterBox_->size());
        int hits = 0;
        for (const Bounds& cube : cubeBoxes_) {
            hits += cube.Overlaps(eater) ? 1 : 0;
        }
        return hits;
    }

  private:
    bool turning_;
    engine::Scene scene_;
    engine::SceneObject* grid_ = nullptr;
    engine::SceneObject* eater_ = nullptr;
    engine::BoxCollider* eaterBox_ = nullptr;
    std::vector<Bounds> cubeBoxes_;  // each cube's box in the grid's space
    int frame_ = 0;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double>& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_PhysicsStep(benchmark::State& state) {
    Board board(state.range(0) != 0);
    std::vector<double> stepTimes;
    std::vector<double> bruteTimes;
    std::vector<double> ratios;
    int hits = 0;
    for (auto _ : state) {
        // A batch of steps, then as many brute-force passes on the board moved on the same way:
        // each keeps its own data warm as before, and a batch slowed by another process moves
        // neither median.
        double step = 0;
        for (int i = 0; i < kStepsPerBatch; ++i) {
            board.Advance();
            const auto start = Clock::now();
            board.PhysicsStep();
            step += Seconds(Clock::now() - start);
        }
        double brute = 0;
        for (int i = 0; i < kStepsPerBatch; ++i) {
            board.Advance();
            const auto start = Clock::now();
            hits += board.BruteForcePass();
            brute += Seconds(Clock::now() - start);
        }
        state.SetIterationTime(step);
        stepTimes.push_back(step);
        bruteTimes.push_back(brute);
        ratios.push_back(step / brute);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["us_per_step"] = Median(stepTimes) / kStepsPerBatch * 1e6;
    state.counters["brute_force_us"] = Median(bruteTimes) / kStepsPerBatch * 1e6;
    state.counters["ratio_to_brute_force"] = Median(ratios);
}

BENCHMARK(BM_PhysicsStep)->ArgName("turning")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

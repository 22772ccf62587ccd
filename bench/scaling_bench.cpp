// The whole headless frame while the bot plays, as the board grows: the largest shipped level,
// then one grid of 2,000 and of 10,000 cubes, each standing still and turning. The bot's own look
// and plan are timed apart and left out. Reported per case: µs per frame, its share of the 60 Hz
// budget (goal at 10,000 cubes turning: at most 0.05) and µs per cube, which must stay flat as the
// board grows (the cost is linear).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BotPlaying.h"
#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "level/GridData.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 100;

/// A resource folder that is the shipped one except for its levels: one level of one grid.
class GeneratedLevel {
  public:
    GeneratedLevel(int cubes, bool turning)
        : root_(fs::temp_directory_path() / ("grideater-scaling-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "Level");
        for (const auto& entry : fs::directory_iterator(GRIDEATER_RESOURCES_DIR)) {
            if (entry.path().filename() != "Level") {
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
            }
        }
        GridData grid;
        grid.levelId = "1";
        grid.width = kColumns;
        grid.height = cubes / kColumns;
        grid.gridIndex.assign(static_cast<size_t>(grid.width * grid.height), 1);
        if (turning) {
            grid.animType = AnimType::Anim;
            grid.rotateDuration = 20;
            grid.angle = 360;
        }
        engine::Json level;
        level["GridData"] = engine::Json::array({grid});
        std::ofstream(root_ / "Level" / "Level1.json") << level.dump();
        engine::Resources::SetRoot(root_);
    }
    ~GeneratedLevel() {
        engine::Resources::SetRoot(GRIDEATER_RESOURCES_DIR);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

  private:
    fs::path root_;
};

void BM_FrameAsTheBoardGrows(benchmark::State& state) {
    app::RegisterAllTypes();
    engine::Log::SetVerbose(false);
    const int cubes = static_cast<int>(state.range(0));
    const bool turning = state.range(1) != 0;
    GeneratedLevel level(cubes, turning);
    bench::BotPlaying play("1");
    bench::TimeFrames(state, play);
    state.counters["us_per_cube"] = state.counters["us_per_frame"] / cubes;
}

void BM_FrameOnTheLargestShippedLevel(benchmark::State& state) {
    app::RegisterAllTypes();
    engine::Log::SetVerbose(false);
    bench::BotPlaying play(bench::LargestShippedLevel());
    bench::TimeFrames(state, play);
}

}  // namespace

BENCHMARK(BM_FrameOnTheLargestShippedLevel)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FrameAsTheBoardGrows)
    ->ArgNames({"cubes", "turning"})
    ->ArgsProduct({{2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();

// A whole headless frame of the game (input, physics, updates, routines, tweens, UI layout) while
// the player bot plays the largest shipped level, with the bot's own look and plan timed apart and
// left out of the frame. Reported: µs per frame without the bot and its share of the 60 Hz frame
// budget (goal: at most 0.002), and the bot's µs per frame beside it. When the bot has won the
// level, the game is started afresh on it, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BotPlaying.h"
#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

using bench::BotPlaying;

void BM_HeadlessFrameWhileTheBotPlays(benchmark::State& state) {
    app::RegisterAllTypes();
    engine::Log::SetVerbose(false);
    std::string level = bench::LargestShippedLevel();
    BotPlaying play(level);
    bench::TimeFrames(state, play);
    state.SetLabel("level " + level);
}

}  // namespace

// GRIDEATER_FRAME_ITERATIONS=N steps exactly N timed frames, for an instruction count (callgrind)
// that is the same from run to run.
int main(int argc, char** argv) {
    auto* bench =
        benchmark::RegisterBenchmark("BM_HeadlessFrameWhileTheBotPlays", BM_HeadlessFrameWhileTheBotPlays)
            ->Unit(benchmark::kMicrosecond);
    if (const char* frames = std::getenv("GRIDEATER_FRAME_ITERATIONS")) {
        bench->Iterations(std::max<benchmark::IterationCount>(1, std::atoll(frames)));
    } else {
        bench->MinTime(3.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

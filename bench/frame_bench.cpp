// A whole headless frame of the game (input, physics, updates, routines, tweens, UI layout and the
// bot's own look and plan) while the player bot plays the largest shipped level. Reported: µs per
// frame and the share of the 60 Hz frame budget it takes (goal: at most 0.05). When the bot has
// won the level, the game is started afresh on it, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/TypeRegistration.h"
#include "app/bot/AutoplaySession.h"
#include "app/bot/HeadlessGame.h"
#include "app/bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "gameplay/GameManager.h"
#include "level/LevelManager.h"
#include "screens/UIManager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 10;

/// The shipped level with the most pieces on it.
std::string LargestLevel() {
    std::string best;
    size_t most = 0;
    for (const auto& level : LevelManager::Instance().GetAllData()) {
        size_t pieces = 0;
        for (const auto& grid : level) {
            pieces += static_cast<size_t>(std::count_if(grid.gridIndex.begin(), grid.gridIndex.end(),
                                                        [](int cell) { return cell != 0; }));
        }
        if (pieces > most && !level.empty()) {
            most = pieces;
            best = level.back().levelId;
        }
    }
    return best;
}

class BotPlaying {
  public:
    explicit BotPlaying(const std::string& levelId) : levelId_(levelId) { Restart(); }

    /// The bot is steering on the level (not on a screen, not after the last piece).
    bool InPlay() {
        UIBase* top = UIManager::instance != nullptr ? UIManager::instance->CurrentUI() : nullptr;
        GameManager* game = game_.get();
        return top != nullptr && top->UIType == EUITYPE::UIGame && game != nullptr && game->progress > 0 &&
               game->curData != nullptr && !game->curData->empty() &&
               game->curData->back().levelId == levelId_;
    }

    void Restart() {
        session_.reset();
        world_.reset();
        world_ =
            std::make_unique<app::HeadlessGame>(app::HeadlessGame::Setup{levelId_, ++seed_, "Scenes/Game"});
        app::BotOptions options;
        options.quitWhenDone = false;
        options.maxIdleSeconds = 1e9f;
        options.maxRunSeconds = 1e9f;
        options.seed = seed_;
        session_ = std::make_unique<app::AutoplaySession>(world_->scene(), options, nullptr);
        game_ = world_->scene().FindObjectOfType<GameManager>();
        for (int i = 0; i < kWarmUpFrames && !InPlay(); ++i) {
            Step();
        }
    }

    void Step() { world_->scene().Step(kFrameTime); }

  private:
    std::string levelId_;
    uint64_t seed_ = 0;
    std::unique_ptr<app::HeadlessGame> world_;
    std::unique_ptr<app::AutoplaySession> session_;
    engine::Ref<GameManager> game_;
};

void BM_HeadlessFrameWhileTheBotPlays(benchmark::State& state) {
    app::RegisterAllTypes();
    engine::Log::SetVerbose(false);
    std::string level = LargestLevel();
    BotPlaying play(level);
    int64_t restarts = 0;
    std::chrono::steady_clock::duration stepping{};
    for (auto _ : state) {
        if (!play.InPlay()) {
            state.PauseTiming();
            play.Restart();
            ++restarts;
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        play.Step();
        stepping += std::chrono::steady_clock::now() - start;
    }
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double perFrame = std::chrono::duration<double>(stepping).count() / frames;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["budget_ratio"] = perFrame / kFrameTime;
    state.counters["restarts"] = static_cast<double>(restarts);
    state.SetLabel("level " + level);
}

BENCHMARK(BM_HeadlessFrameWhileTheBotPlays)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

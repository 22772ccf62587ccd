#pragma once

// The game played by the player bot on one level, headless, with the bot's own time per frame
// measured apart (by marks placed just before and after it in its phase) so that a benchmark can
// leave it out of the game's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/bot/AutoplaySession.h"
#include "app/bot/HeadlessGame.h"
#include "app/bot/PlayerBot.h"
#include "gameplay/GameManager.h"
#include "level/LevelManager.h"
#include "screens/UIManager.h"

namespace bench {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 10;

using Clock = std::chrono::steady_clock;

/// Notes the time when its phase reaches it; one is put just before the bot and one just after.
template <int Which>
class PhaseMark : public engine::SceneSystem {
  public:
    static constexpr engine::ScenePhase kPhase = app::PlayerBot::kPhase;
    void Step(engine::Scene& /*scene*/, float /*dt*/) override { at = Clock::now(); }
    Clock::time_point at{};
};
using BeforeBot = PhaseMark<0>;
using AfterBot = PhaseMark<1>;

/// The shipped level with the most pieces on it.
inline std::string LargestShippedLevel() {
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
        world_->scene().System<BeforeBot>();
        app::BotOptions options;
        options.quitWhenDone = false;
        options.maxIdleSeconds = 1e9f;
        options.maxRunSeconds = 1e9f;
        options.seed = seed_;
        session_ = std::make_unique<app::AutoplaySession>(world_->scene(), options, nullptr);
        world_->scene().System<AfterBot>();
        game_ = world_->scene().FindObjectOfType<GameManager>();
        for (int i = 0; i < kWarmUpFrames && !InPlay(); ++i) {
            world_->scene().Step(kFrameTime);
        }
    }

    /// One timed frame; kept out of line so a profiler can collect timed frames alone.
    [[gnu::noinline]] void Step() { world_->scene().Step(kFrameTime); }
    /// Pieces still to eat on the level.
    float Remaining() {
        GameManager* game = game_.get();
        return game != nullptr ? game->progress : 0;
    }
    /// How long the bot took in the last frame.
    Clock::duration BotTime() {
        return world_->scene().System<AfterBot>().at - world_->scene().System<BeforeBot>().at;
    }

  private:
    std::string levelId_;
    uint64_t seed_ = 0;
    std::unique_ptr<app::HeadlessGame> world_;
    std::unique_ptr<app::AutoplaySession> session_;
    engine::Ref<GameManager> game_;
};

/// Steps the game once per iteration (restarting it, untimed, when the level is over) and reports
/// the frame without the bot and the bot beside it, and how many pieces a frame eats.
inline void TimeFrames(benchmark::State& state, BotPlaying& play) {
    int64_t restarts = 0;
    double eaten = 0;
    Clock::duration stepping{};
    Clock::duration bot{};
    for (auto _ : state) {
        if (!play.InPlay()) {
            state.PauseTiming();
            play.Restart();
            ++restarts;
            state.ResumeTiming();
        }
        const float remaining = play.Remaining();
        auto start = Clock::now();
        play.Step();
        stepping += Clock::now() - start;
        bot += play.BotTime();
        eaten += std::max(0.0f, remaining - play.Remaining());
    }
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double perFrame = std::chrono::duration<double>(stepping - bot).count() / frames;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["budget_ratio"] = perFrame / kFrameTime;
    state.counters["bot_us_per_frame"] = std::chrono::duration<double>(bot).count() / frames * 1e6;
    state.counters["restarts"] = static_cast<double>(restarts);
    // The work a frame does grows with the pieces eaten in it (each is knocked away by tweens).
    state.counters["eaten_per_frame"] = eaten / frames;
}

}  // namespace bench

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/bot/BoardView.h"
#include "app/bot/BotOptions.h"
#include "app/bot/FingerGain.h"
#include "app/bot/LevelRecord.h"
#include "app/bot/PathPlanner.h"
#include "app/bot/ScreenAnswerer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedPointer.h"

class GameManager;
class Player;
class UIBase;

namespace app {

/// Plays the game as a person would, through the pointer only: it looks at the finished frame
/// (the board, the eater, the screen on top), then presses, drags or lifts its finger for the
/// next one. It presses play, steers the eater over every good cube or coin while keeping bad
/// cubes off the core, and answers the result screens: next on a win, revive when the coins
/// cover it or else replay on a fail, the triple reward on a bonus level.
///
/// It runs as the scene's last phase, so it sees what would be drawn, and its finger's samples
/// reach the game at the start of the next frame, exactly as a platform's do.
class PlayerBot : public engine::SceneSystem {
  public:
    static constexpr engine::ScenePhase kPhase = engine::ScenePhase::Draw;

    void Configure(const BotOptions& options);
    void Step(engine::Scene& scene, float dt) override;

    bool finished() const { return finished_; }
    /// It finished every level it was asked for, each one won.
    bool allWon() const;
    const std::vector<LevelRecord>& records() const { return records_; }
    const SteerPlan& lastPlan() const { return plan_; }

    /// Called with each level's record as soon as the level is over and its coins have been counted.
    std::function<void(const LevelRecord&)> onLevelDone;

  private:
    void Look(engine::Scene& scene);
    void PlayFrame(engine::Scene& scene, float dt);
    void AnswerFrame(engine::Scene& scene, UIBase& screen);
    void NoticeScreen(UIBase& screen);
    /// Answers a pop-up shown over the screens; false when there is none.
    bool AnswerPopup(engine::Scene& scene);
    bool TapWhenReady(engine::Scene& scene, UIBase& screen);

    void Steer(engine::Scene& scene, const BoardSnapshot& board);
    void NoteClosestBad(const BoardSnapshot& board);
    /// What the bot acts on: the board as it was a reaction time ago.
    BoardSnapshot Remembered(const BoardSnapshot& board);
    engine::Vec2 Aimed(engine::Vec2 step);
    void WatchFinger(const BoardSnapshot& board);
    void PressNearEater(engine::Scene& scene, engine::Vec2 eater);
    void Lift();
    bool Calm(const BoardSnapshot& board) const;
    void TrackTarget(uint64_t id);
    std::unordered_set<uint64_t> Shunned() const;

    void SeeLevelInPlay(int displayed);
    void BeginLevel(int displayed);
    void CloseLevel(const std::string& result);
    void EmitLevel();
    void GiveUp(const std::string& why);
    void Finish();
    void NoteActivity();

    int HudCoins() const;
    int DisplayedNumber() const;
    std::string LevelId() const;
    double Now() const;
    float Draw(float min, float max);

    BotOptions options_;
    std::mt19937_64 rng_{1};
    engine::ScriptedPointer finger_{0};
    FingerGain gain_;
    bool gainStarted_ = false;
    BoardView view_;
    PathPlanner planner_;
    ScreenAnswerer answerer_;
    SteerPlan plan_;
    engine::Ref<GameManager> game_;
    engine::Ref<Player> eater_;

    // The finger.
    int framesLifted_ = 2;
    engine::Vec2 lastPixels_;
    engine::Vec2 lastEater_;
    bool lastWasDrag_ = false;
    float dragWithoutEffect_ = 0;
    double nextRegrip_ = 0;
    std::deque<std::pair<double, BoardSnapshot>> seen_;
    float aimError_ = 0;
    double aimUntil_ = 0;

    // The screen on top.
    uint64_t screenId_ = 0;
    double readySince_ = -1;
    float reaction_ = 0.4f;
    bool tapping_ = false;
    /// A press on this screen was taken (it stopped taking presses): never press it twice.
    bool answered_ = false;
    bool tappedHere_ = false;
    double lastTap_ = -10;
    bool inPlay_ = false;
    bool failCounted_ = false;

    // The piece it is after.
    uint64_t targetId_ = 0;
    double targetSince_ = 0;
    std::unordered_map<uint64_t, double> shunnedUntil_;

    // Levels.
    std::optional<LevelRecord> current_;
    bool currentClosed_ = false;
    double levelStart_ = 0;
    double runStart_ = 0;
    std::vector<LevelRecord> records_;
    bool finishing_ = false;
    int settleFrames_ = 0;
    bool finished_ = false;
    bool gaveUp_ = false;
    double lastActivity_ = 0;
    int lastGoods_ = -1;
    std::string screenName_;
};

}  // namespace app

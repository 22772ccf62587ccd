#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/bot/BotOptions.h"
#include "app/bot/LevelRecord.h"

namespace engine {
class Platform;
class Scene;
}  // namespace engine

namespace app {

class PlayerBot;

/// One auto-played run: the bot put on a loaded game scene, each level's line printed as it
/// ends, and the figures of the run (errors logged, resident memory).
class AutoplaySession {
  public:
    struct Summary {
        std::vector<LevelRecord> records;
        bool allWon = false;
        int errors = 0;
        int64_t frames = 0;
        /// Resident memory (KiB) when play first wrapped past the last level, and at the end.
        long rssFirstWrapKb = -1;
        long rssEndKb = -1;
    };

    /// `lines`: where each level's line goes (null: nowhere).
    AutoplaySession(engine::Scene& scene, const BotOptions& options, std::ostream* lines);

    PlayerBot& bot() { return *bot_; }
    /// Steps the scene with a fixed frame time until the bot is done, the platform quits, or
    /// maxFrames have run (0: no limit).
    void RunHeadless(engine::Platform& platform, float frameTime, int64_t maxFrames);
    Summary summary() const;
    /// 0 when every level asked for was won, else 1.
    int ExitStatus() const;
    static void PrintSummary(const Summary& summary, std::ostream& out);

  private:
    void OnLevel(const LevelRecord& record);

    engine::Scene* scene_;
    PlayerBot* bot_;
    std::ostream* lines_;
    int catalogueSize_ = 0;
    int errorsAtStart_ = 0;
    int64_t frames_ = 0;
    long rssFirstWrapKb_ = -1;
};

}  // namespace app

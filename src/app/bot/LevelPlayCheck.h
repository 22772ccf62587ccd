#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/BotOptions.h"
#include "app/bot/LevelRecord.h"
#include "engine/data/Json.h"

namespace app {

/// A level designer's proof that levels can be won and how hard they are: the bot and a
/// human-like player each play every level of the catalogue in fresh headless games with a
/// bounded number of tries, and a player who never moves shows the levels that play themselves.
class LevelPlayCheck {
  public:
    struct Outcome {
        std::string levelId;
        bool won = false;
        /// Fresh games played (each with up to `triesPerGame` runs).
        int games = 0;
        /// Runs over every game played, the winning one included.
        int tries = 0;
        /// The record of the last game.
        LevelRecord record;
    };

    struct LevelReport {
        std::string levelId;
        Outcome bot;
        Outcome human;
        bool wonStandingStill = false;
    };

    struct Limits {
        int games = 2;
        int triesPerGame = 5;
        uint64_t seed = 1;
    };

    /// Plays one level (its id as stored in "Level") with this player.
    static Outcome PlayLevel(const std::string& levelId, const Limits& limits, const BotOptions& player);
    /// Whether the level is won by a player who presses play and never moves the eater.
    static bool WonStandingStill(const std::string& levelId);
    /// Plays every level of the catalogue of the current resource root, in the game's order.
    static std::vector<LevelReport> PlayAll(const Limits& limits, std::ostream* progress);
    static engine::Json ToJson(const std::vector<LevelReport>& reports);
    /// level-check --play: plays the levels of `levelFolder` (a "Level" folder of a resource root)
    /// and prints a line per level (with `json`, fills it instead); 0 when both players won every
    /// level, 1 when one was not won, 2 when the folder is not part of a resource root.
    static int Run(const std::filesystem::path& levelFolder, std::ostream& out, std::ostream& err,
                   engine::Json* json = nullptr);
};

}  // namespace app

#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/LevelRecord.h"

namespace app {

/// A level designer's proof that levels can be won: the bot plays each level of the catalogue in
/// a fresh headless game, with a bounded number of tries.
class LevelPlayCheck {
  public:
    struct Outcome {
        std::string levelId;
        bool won = false;
        /// Fresh games played (each with up to `triesPerGame` runs).
        int games = 0;
        /// The record of the last game.
        LevelRecord record;
    };

    struct Limits {
        int games = 2;
        int triesPerGame = 5;
        uint64_t seed = 1;
    };

    /// Plays one level (its id as stored in "Level").
    static Outcome PlayLevel(const std::string& levelId, const Limits& limits);
    /// Plays every level of the catalogue of the current resource root, in the game's order.
    static std::vector<Outcome> PlayAll(const Limits& limits, std::ostream* progress);
    /// level-check --play: plays the levels of `levelFolder` (a "Level" folder of a resource root)
    /// and prints a table; 0 when every level was won, 1 when one was not, 2 when the folder is
    /// not part of a resource root.
    static int Run(const std::filesystem::path& levelFolder, std::ostream& out, std::ostream& err);
};

}  // namespace app

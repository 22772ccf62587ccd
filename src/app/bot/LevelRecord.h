#pragma once

#include <string>

namespace app {

/// How one level went for the bot, as it prints it.
struct LevelRecord {
    /// The number the HUD shows (it keeps rising across wraps).
    int displayed = 0;
    std::string levelId;
    /// "won": every piece collected; "lost": a bonus level ended at the core (play went on);
    /// "gave up": out of tries or time, or stuck on a screen.
    std::string result;
    /// Runs of the level: the first one plus each replay or revive.
    int tries = 1;
    /// Game seconds from the first run's start to the result screen.
    double seconds = 0;
    /// The HUD's coin count once the level was over.
    int coins = 0;
    /// Nearest a bad cube's centre came to the core, in world units (-1: no bad cube was seen).
    double closestBad = -1;
    /// Why the bot gave up, when it did.
    std::string note;

    bool won() const { return result == "won"; }
    /// "level=6 id=6 result=won tries=1 seconds=23.5 coins=45"
    std::string ToLine() const;
};

}  // namespace app

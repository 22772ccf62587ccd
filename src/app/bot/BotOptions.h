#pragma once

#include <cstdint>

namespace app {

/// How long the bot plays and how patient it is.
struct BotOptions {
    /// Levels to finish before the bot stops (0: no limit).
    int levels = 0;
    /// Runs of one level (the first and each replay or revive) before the bot gives up on it.
    int maxTries = 10;
    /// Game seconds one run may last before the bot gives up on the level.
    float maxRunSeconds = 240;
    /// Game seconds without anything happening (no piece taken, no screen answered) before it gives up.
    float maxIdleSeconds = 60;
    /// Seeds the bot's own choices (its reaction times, when it re-grips).
    uint64_t seed = 1;
    /// Asks the platform to quit once the bot is done.
    bool quitWhenDone = true;

    /// Seconds between a piece moving and the bot seeing it move.
    float reactionSeconds = 0;
    /// The fastest the finger drags the eater, world units per second.
    float dragSpeed = 72;
    /// The most its aim may be off, in radians either way; each error lasts a moment.
    float aimSpread = 0;
    /// Presses play and answers the screens but never touches the board.
    bool standStill = false;

    /// A player with a person's limits: a quarter of a second late, a finger a third as fast as
    /// the bot's measured top speed, and a wobbly aim.
    static BotOptions HumanLike();
};

}  // namespace app

#pragma once

/// Body of "LevelProgress": how much of the level in play is collected. On a bonus level the
/// pieces are coins.
class LevelProgress {
  public:
    LevelProgress() = default;
    LevelProgress(int collected, int total, bool coins) : collected(collected), total(total), coins(coins) {}

    float Share() const {
        return total > 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0.0f;
    }

    int collected = 0;
    int total = 0;
    bool coins = false;
};

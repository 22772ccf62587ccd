#pragma once

#include <cstdint>
#include <unordered_map>

#include "app/bot/BoardSnapshot.h"

class GameManager;
class Player;

namespace app {

/// The bot's eyes on the board: where the eater and the pieces are, and how the pieces move
/// (from where they were in the previous look).
class BoardView {
  public:
    /// The board now; frameTime is the time since the previous look.
    BoardSnapshot Look(const GameManager& game, const Player& eater, float frameTime);
    /// Forgets the previous look (a new level: pooled pieces jump to new places).
    void Reset() { previous_.clear(); }

  private:
    engine::Vec2 Velocity(uint64_t id, engine::Vec2 position, float frameTime) const;

    std::unordered_map<uint64_t, engine::Vec2> previous_;
    std::unordered_map<uint64_t, engine::Vec2> current_;
};

}  // namespace app

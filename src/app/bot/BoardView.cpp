/*
 * Flattens the game's live block lists into a snapshot, dropping z, and estimates each piece's
 * velocity from where the previous look saw it. Look therefore expects to be called once per frame
 * with that frame's time.
 */
#include "app/bot/BoardView.h"

#include "gameplay/GameManager.h"
#include "gameplay/Player.h"

namespace app {

namespace {
/// A piece that moved further than this in one frame was put somewhere, not carried by its grid.
constexpr float kLargestFrameMove = 2.0f;

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

bool OnBoard(const engine::SceneObject& piece) {
    return piece.activeInHierarchy();
}
}  // namespace

engine::Vec2 BoardView::Velocity(uint64_t id, engine::Vec2 position, float frameTime) const {
    // A piece not seen in the last look has nothing to compare with and counts as standing still.
    auto it = previous_.find(id);
    if (it == previous_.end() || frameTime <= 0) {
        return {};
    }
    engine::Vec2 moved = position - it->second;
    if (moved.Length() > kLargestFrameMove) {
        return {};
    }
    // A move of 0.1 units in 1/60 second gives 6 units per second.
    return moved * (1.0f / frameTime);
}

BoardSnapshot BoardView::Look(const GameManager& game, const Player& eater, float frameTime) {
    BoardSnapshot board;
    board.eater = Flat(eater.transform().position());
    board.boundsMin = {-Player::kMaxX, -Player::kMaxY};
    board.boundsMax = {Player::kMaxX, Player::kMaxY};
    // Only the snapshot gets the substitute; Velocity receives the original value and returns zero
    // for it.
    board.frameTime = frameTime > 0 ? frameTime : 1.0f / 60.0f;
    current_.clear();
    auto see = [&](const engine::SceneObject& piece) {
        engine::Vec2 at = Flat(piece.transform().position());
        current_[piece.instanceId()] = at;
        return BoardPiece{piece.instanceId(), at, Velocity(piece.instanceId(), at, frameTime)};
    };
    for (const auto& ref : game.levelBlocks) {
        const engine::SceneObject* piece = ref.get();
        if (piece != nullptr && OnBoard(*piece) &&
            (piece->CompareTag("Cube_Good") || piece->CompareTag("Coin"))) {
            board.goods.push_back(see(*piece));
        }
    }
    for (const auto& ref : game.badBlocks) {
        const engine::SceneObject* piece = ref.get();
        if (piece != nullptr && OnBoard(*piece) && piece->CompareTag("Cube_Bad")) {
            board.bads.push_back(see(*piece));
        }
    }
    // Makes this look the next baseline. Pieces missing from it are forgotten, so one that
    // reappears starts at zero velocity.
    previous_.swap(current_);
    return board;
}

}  // namespace app

#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "framework/Facade.h"
#include "framework/GameConstants.h"
#include "gameplay/GameManager.h"
#include "gameplay/Player.h"
#include "support/Harness.h"

namespace test {

/// The real game scene, loaded headless, with helpers to drive the pointer and read the board.
class GameWorld {
  public:
    GameWorld();

    Harness& harness() { return world_; }
    engine::Scene& scene() { return world_.scene(); }
    engine::SettingsStore& settings() { return world_.settings(); }
    GameManager& game() { return *game_; }
    Player& player() { return *player_; }

    /// Presses play on the main menu (as a player would) and waits until the HUD is up.
    void EnterPlay();

    void Step(int frames = 1) { world_.Step(frames); }
    void StepSeconds(float seconds) { world_.StepSeconds(seconds); }
    void Send(const char* name, zentik::framework::Body body = {}) {
        zentik::framework::Facade::getInstance().SendNotification(name, std::move(body));
    }

    // The pointer, through the same path the platform feeds (screen pixels, origin lower-left).
    void Press(engine::Vec2 at);
    void DragTo(engine::Vec2 to);
    void Release();
    /// Presses, drags by this many world units on the board in a few frames, and releases.
    void DragBoard(engine::Vec2 worldDelta, int frames = 10);

    /// Builds a level of these grids as level "1" (replacing the catalogue in memory) and plays it.
    void PlayLevel(const std::vector<GridData>& grids, bool bonus = false);
    int ActivePieces(const std::string& tag) const;

  private:
    Harness world_;
    GameManager* game_ = nullptr;
    Player* player_ = nullptr;
    engine::Vec2 pointer_{540, 400};
    bool pressed_ = false;
};

/// A grid record laid out as the level files describe it.
GridData MakeGrid(int width, int height, std::vector<int> cells, engine::Vec3 at = {0, 0, 0});

}  // namespace test

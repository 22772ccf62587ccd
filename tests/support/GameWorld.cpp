/*
 * Drives the loaded game scene as a player would. The pointer helpers feed engine::Input and then
 * step, so each pointer state gets a frame before the next one replaces it. The position and
 * pressed flag persist between calls, so a board drag starts where the last one ended. Level
 * helpers swap in a level built by the test and count the pieces still active on it.
 */
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "screens/UIMainMenu.h"
#include "screens/UIManager.h"

namespace test {

GameWorld::GameWorld() {
    // Input state is static and outlives a world, so it is cleared before the scene loads.
    engine::Input::Reset();
    EXPECT_TRUE(engine::LoadScene(world_.scene(), "Scenes/Game"));
    game_ = world_.scene().FindObjectOfType<GameManager>();
    player_ = world_.scene().FindObjectOfType<Player>();
    EXPECT_NE(game_, nullptr);
    EXPECT_NE(player_, nullptr);
    world_.Step();
}

void GameWorld::EnterPlay() {
    ASSERT_NE(UIManager::instance, nullptr);
    auto* menu = dynamic_cast<UIMainMenu*>(UIManager::instance->FindUI(EUITYPE::UIMainMenu));
    ASSERT_NE(menu, nullptr) << "the game opens on the main menu";
    menu->Play();
    StepSeconds(1.0f);
}

void GameWorld::Press(engine::Vec2 at) {
    pointer_ = at;
    pressed_ = true;
    engine::Input::Feed({pointer_, true, -1});
    Step();
}

void GameWorld::DragTo(engine::Vec2 to) {
    pointer_ = to;
    engine::Input::Feed({pointer_, pressed_, -1});
    Step();
}

void GameWorld::Release() {
    pressed_ = false;
    engine::Input::Feed({pointer_, false, -1});
    Step();
}

void GameWorld::DragBoard(engine::Vec2 worldDelta, int frames) {
    auto* camera = engine::Camera::main();
    // A copy, because DragTo overwrites pointer_ and each share must be measured from the same
    // start.
    engine::Vec2 start = pointer_;
    auto onBoard = camera != nullptr ? camera->ScreenToPlane(start, 0) : std::nullopt;
    // The pointer at a share of the way, found through the camera so the finger covers worldDelta on the
    // board.
    auto pointerAt = [&](float share) {
        // With no camera, or no point of the board under the pointer, worldDelta is taken as
        // screen pixels.
        if (!onBoard) {
            return start + worldDelta * share;
        }
        engine::Vec3 screen =
            camera->WorldToScreenPoint(*onBoard + engine::Vec3{worldDelta.x, worldDelta.y, 0} * share);
        return engine::Vec2{screen.x, screen.y};
    };
    Press(pointer_);
    // Starts at 1 so that the last step is the full distance: 10 frames give shares 0.1, 0.2 and
    // so on to 1.0, and the release happens there.
    for (int i = 1; i <= frames; ++i) {
        DragTo(pointerAt(static_cast<float>(i) / static_cast<float>(frames)));
    }
    Release();
}

void GameWorld::PlayLevel(const std::vector<GridData>& grids, bool bonus) {
    const std::string levelId = "1";
    LevelManager::Level level = grids;
    // Overwrites whatever id the caller's grids carry, so they all belong to the one level.
    for (auto& g : level) {
        g.levelId = levelId;
    }
    game_->allDatas.Assign({level});
    game_->isBonusLevel = bonus;
    game_->curData = std::make_shared<const LevelManager::Level>(level);
    game_->CreateLevel();
    Send(zentik::framework::Notifications::IsInMainMenu, false);
    Step();
}

int GameWorld::ActivePieces(const std::string& tag) const {
    int n = 0;
    for (const auto& piece : game_->levelBlocks) {
        if (piece && piece->activeInHierarchy() && piece->CompareTag(tag)) {
            ++n;
        }
    }
    return n;
}

GridData MakeGrid(int width, int height, std::vector<int> cells, engine::Vec3 at) {
    GridData g;
    g.levelId = "1";
    g.width = width;
    g.height = height;
    g.gridIndex = std::move(cells);
    g.girdPos = at;
    return g;
}

}  // namespace test

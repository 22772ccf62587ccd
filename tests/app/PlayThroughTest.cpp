/*
 * Plays the game mostly through pointer input and checks what the screens, the stored level and
 * the board show afterwards. The fixture owns one GameWorld per test; its helpers look up a
 * screen, tap a button and steer the eater, while the tests move time on with StepSeconds, so a
 * screen needs its seconds before it is looked up or tapped. A free function wins levels by
 * sending notifications instead of steering, and its two tests use it to see when the rating
 * prompt opens.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIFail.h"
#include "screens/UIGame.h"
#include "screens/UIMainMenu.h"
#include "screens/UIManager.h"
#include "screens/UIWin.h"
#include "support/GameWorld.h"

namespace {

// Drives the game only through the pointer, as a player does.
class PlayThroughTest : public ::testing::Test {
  protected:
    template <class T>
    T* Screen(EUITYPE type) {
        // Null stands for no UIManager, no such screen, or a screen of another class, so a test
        // can assert on presence and absence alike.
        return UIManager::instance != nullptr ? dynamic_cast<T*>(UIManager::instance->FindUI(type)) : nullptr;
    }
    void Tap(engine::Button& button) {
        auto* rect = button.GetComponent<engine::RectTransform>();
        // ASSERT_NE returns from Tap alone: with no rect the test is marked as failed but carries
        // on with its next step.
        ASSERT_NE(rect, nullptr);
        engine::Vec2 centre = rect->screenRect().center();
        world.Press(centre);
        world.Release();
    }
    /// Steers the eater over every good cube still on the board, nearest first.
    void CollectEverything(int maxSweeps = 40) {
        // The target is chosen afresh on each sweep because a drag can eat other cubes on its way.
        // The sweep limit ends the loop if some cube is never reached, and the caller then still
        // sees progress above 0.
        for (int sweep = 0; sweep < maxSweeps && world.game().progress > 0; ++sweep) {
            engine::SceneObject* target = nullptr;
            float best = 1e9f;
            engine::Vec3 eater = world.player().transform().position();
            for (const auto& piece : world.game().levelBlocks) {
                if (piece && piece->activeInHierarchy() && piece->CompareTag("Cube_Good")) {
                    float d = (piece->transform().position() - eater).Length();
                    if (d < best) {
                        best = d;
                        target = piece.get();
                    }
                }
            }
            // Progress may be above 0 with no active good cube left to aim at; without this stop
            // the null target would be dereferenced below.
            if (target == nullptr) {
                break;
            }
            // The drag is relative and takes x and y alone: an eater at (1, -2) and a cube at (3,
            // 5) give a drag of (2, 7).
            engine::Vec3 delta = target->transform().position() - eater;
            world.DragBoard({delta.x, delta.y}, 20);
        }
    }
    test::GameWorld world;
};

TEST_F(PlayThroughTest, MenuPlayHudAndADragThatCollectsCubes) {
    auto* menu = Screen<UIMainMenu>(EUITYPE::UIMainMenu);
    ASSERT_NE(menu, nullptr);
    world.StepSeconds(0.7f);
    Tap(*menu->btnPlay);
    world.StepSeconds(1.0f);
    auto* hud = Screen<UIGame>(EUITYPE::UIGame);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Screen<UIMainMenu>(EUITYPE::UIMainMenu), nullptr) << "the menu closed itself";
    EXPECT_EQ(hud->txtLevel->text, "LEVEL 1");
    float before = world.game().progress;
    ASSERT_GT(before, 0);
    // The check below asks for a drop and not for a number, since the count of cubes in the
    // eater's path depends on the level's layout.
    world.DragBoard({0, 15.5f}, 30);
    EXPECT_LT(world.game().progress, before) << "the drag collected good cubes";
}

TEST_F(PlayThroughTest, WinningLevelOneLeadsToLevelTwo) {
    world.StepSeconds(0.7f);
    Tap(*Screen<UIMainMenu>(EUITYPE::UIMainMenu)->btnPlay);
    world.StepSeconds(1.0f);
    CollectEverything();
    ASSERT_EQ(world.game().progress, 0);
    // Covers the one-second delay before the win screen with a tenth of a second to spare.
    world.StepSeconds(1.1f);
    auto* win = Screen<UIWin>(EUITYPE::UIWin);
    ASSERT_NE(win, nullptr) << "the win screen opens a second after the last cube";
    EXPECT_EQ(win->txtLevel->text, "Level  1");
    world.StepSeconds(2.0f);
    Tap(*win->btnNext);
    world.StepSeconds(1.0f);
    EXPECT_EQ(world.settings().GetString("Level", ""), "2");
    EXPECT_GT(world.game().progress, 0) << "level 2 is built";
    EXPECT_EQ(Screen<UIGame>(EUITYPE::UIGame)->txtLevel->text, "LEVEL 2");
}

TEST_F(PlayThroughTest, ABadCubeAtTheCoreOpensTheFailScreenAndReplayRebuilds) {
    world.StepSeconds(0.7f);
    Tap(*Screen<UIMainMenu>(EUITYPE::UIMainMenu)->btnPlay);
    world.StepSeconds(1.0f);
    // The first grid is the single bad cube the drag runs into. The second holds two good cubes
    // off to the side, which stay uneaten, hence the 0% on the fail screen and the progress of 2
    // after the replay.
    world.PlayLevel({test::MakeGrid(1, 1, {2}, {0, -12, 0}), test::MakeGrid(2, 1, {1, 1}, {5, 5, 0})});
    world.DragBoard({0, 4.5f}, 20);
    // Tied to the game's own constant, so the wait follows if the slow ending is made longer or
    // shorter.
    world.StepSeconds(GameManager::kEndSlowSeconds + 0.2f);
    auto* fail = Screen<UIFail>(EUITYPE::UIFail);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->txtProgress->text, "Complete  0%");
    world.StepSeconds(2.0f);
    Tap(*fail->btnReplay);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Screen<UIFail>(EUITYPE::UIFail), nullptr);
    EXPECT_EQ(world.game().progress, 2);
    EXPECT_FALSE(world.player().isOver);
}

TEST_F(PlayThroughTest, TheSettingsPanelHoldsTheBoardStillAndTheDragOffWhileItIsDown) {
    world.StepSeconds(0.7f);
    Tap(*Screen<UIMainMenu>(EUITYPE::UIMainMenu)->btnPlay);
    world.StepSeconds(1.0f);
    GridData turning = test::MakeGrid(3, 1, {1, 1, 1}, {0, 5, 0});
    turning.animType = AnimType::Anim;
    turning.angle = 90;
    turning.rotateDuration = 1;
    world.PlayLevel({turning});
    auto* hud = Screen<UIGame>(EUITYPE::UIGame);
    engine::Transform& grid = world.game().objGrids.front()->transform();
    auto angle = [&] { return grid.eulerAngles().z; };

    Tap(*hud->btnSetting);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(hud->settingPanelShown());
    // Read half a second after the tap, with the panel already down, so the second that follows
    // measures nothing but the held grid.
    float held = angle();
    engine::Vec3 eater = world.player().transform().position();
    world.DragBoard({3, 2});
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(angle(), held) << "the grid holds still";
    EXPECT_EQ(world.player().transform().position(), eater) << "a drag under the panel does not steer";

    Tap(*hud->btnSetting);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(hud->settingPanelShown());
    EXPECT_NE(angle(), held) << "the grid turns again";
    world.DragBoard({3, 2});
    EXPECT_NE(world.player().transform().position(), eater);
}

/// Wins the stored level (shown as its own number) and tells whether the rating prompt opened
/// over its result screen.
bool RatingPromptAfterWinning(test::GameWorld& game, const char* level) {
    // Stored before InitGame is sent, so that the game starts from this level.
    game.settings().SetString("Level", level);
    game.Send(zentik::framework::Notifications::InitGame);
    game.EnterPlay();
    // The pieces are gathered before the first notification goes out, because handling one may
    // change levelBlocks or switch pieces off during the walk.
    std::vector<engine::SceneObject*> pieces;
    for (const auto& piece : game.game().levelBlocks) {
        if (piece && piece->activeSelf() && piece->tag() != "Cube_Bad") {
            pieces.push_back(piece.get());
        }
    }
    for (engine::SceneObject* piece : pieces) {
        game.Send(zentik::framework::Notifications::RefreshProgress, piece);
    }
    game.StepSeconds(1.5f);
    // A prompt that exists but is hidden counts as not opened.
    auto* star = UIManager::instance->FindUI(EUITYPE::UIStar);
    return star != nullptr && star->sceneObject().activeInHierarchy();
}

TEST(RatingPromptTest, WithoutAStorePageTheTenthWinIsFollowedByNoRatingPrompt) {
    test::GameWorld game;
    EXPECT_FALSE(RatingPromptAfterWinning(game, "10"));
}

TEST(RatingPromptTest, WithAStorePageOnlyTheTenthWinAsksOverItsResultBeforeTheNextLevel) {
    for (auto [level, asked] : {std::pair{"3", false}, std::pair{"9", false}, std::pair{"10", true}}) {
        SCOPED_TRACE(level);
        test::GameWorld game;
        test::ShippedStorePage page(game.harness(), "https://games.test/grideater");
        EXPECT_EQ(RatingPromptAfterWinning(game, level), asked);
        // The win itself moves the stored level on, with no tap on the result screen: "10" becomes
        // "11".
        EXPECT_EQ(game.settings().GetString("Level", ""), std::to_string(std::stoi(level) + 1));
        EXPECT_LE(game.game().progress, 0)
            << "the won level stays on the board: none is in play under the prompt";
    }
}

}  // namespace

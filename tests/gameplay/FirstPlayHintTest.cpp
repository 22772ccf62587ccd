/*
 * Follows the two hints of a new player, the dragging hand and the callout about red cubes,
 * through real play in a complete game world. The hints hang on the in-game HUD, so the tests must
 * enter play before they look at one. What has been shown is remembered in stored flags, and the
 * tests change those flags or the stored level and then go through the menu again to see what a
 * reopened game would do. The checks separate a hint's own state from what is still drawn, because
 * a fade lies between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "screens/FirstPlayHint.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "support/GameWorld.h"

using namespace zentik::framework;

namespace {

class FirstPlayHintTest : public ::testing::Test {
  protected:
    // Looked up afresh at each call, since going through the menu closes the HUD that held the
    // earlier hint. Gives null while no HUD is open; the helpers below don't check for that.
    FirstPlayHint* Hint() const {
        auto* hud = dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame));
        return hud != nullptr ? hud->hint.get() : nullptr;
    }
    // Differs from handShown(): that turns false as soon as the hint is dismissed, while the
    // object stays active until the fade has run out.
    bool HandDrawn() const { return Hint()->hand->sceneObject().activeInHierarchy(); }
    bool CalloutDrawn() const { return Hint()->callout->activeInHierarchy(); }
    /// Back to the main menu and into play again, as after closing and reopening the game.
    void ReenterPlay() {
        UIManager::instance->OpenUI(EUITYPE::UIMainMenu, nullptr);
        world.Step();
        world.EnterPlay();
    }
    // One corner is enough, because the tests only compare where the finger is at different
    // moments.
    engine::Vec2 FingerOnScreen() const { return Hint()->finger->GetScreenCorners()[0]; }

    test::GameWorld world;
};

TEST_F(FirstPlayHintTest, AFreshPlayerSeesTheHandOnLevelOneUntilTheFirstDragAndNeverAgain) {
    world.EnterPlay();
    ASSERT_NE(Hint(), nullptr);
    EXPECT_TRUE(Hint()->handShown());
    EXPECT_TRUE(HandDrawn());
    EXPECT_FALSE(Hint()->calloutShown()) << "level 1 holds no red cube";

    engine::Vec2 before = FingerOnScreen();
    world.StepSeconds(FirstPlayHint::kSweepSeconds / 2);
    EXPECT_GT(FingerOnScreen().x - before.x, 50) << "the hand drags across the board";

    // A tap is not a drag.
    world.Press({540, 400});
    world.Release();
    EXPECT_TRUE(Hint()->handShown());

    world.DragBoard({3, 0});
    EXPECT_FALSE(Hint()->handShown());
    // The flag is stored with the drag itself and not after the fade, so closing the game during
    // the fade would not bring the hand back.
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::FirstDragDone, 0), kSwitchOn);
    world.StepSeconds(FirstPlayHint::kFadeSeconds + 0.1f);
    EXPECT_FALSE(HandDrawn()) << "it fades out and goes";

    ReenterPlay();
    EXPECT_FALSE(Hint()->handShown()) << "the stored flag keeps it away on level 1 too";
    EXPECT_FALSE(HandDrawn());
}

TEST_F(FirstPlayHintTest, UnderTheSettingsPanelTheHandStandsStillAndADragDoesNotCount) {
    world.EnterPlay();
    auto* hud = dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame));
    hud->btnSetting->Press();
    // Gives the panel time to finish its slide, so the position noted next is that of the resting
    // hand.
    world.Step(30);
    engine::Vec2 held = FingerOnScreen();
    world.DragBoard({3, 0});
    world.Step(30);

    EXPECT_TRUE(Hint()->handShown());
    EXPECT_FALSE(world.settings().HasKey(SettingsKeys::FirstDragDone));
    EXPECT_NEAR(FingerOnScreen().x, held.x, 0.01f);
}

TEST_F(FirstPlayHintTest, ASaveWithLevelOneDoneNeverShowsTheHandEvenWithoutTheFlag) {
    const struct {
        const char* level;
        int times;
    } saves[] = {{"2", 0}, {"1", 1}, {"12", 0}};
    // The saves hold progress past level 1: a higher level, or level 1 again after one wrap (times
    // 1). No drag is ever made here, so the flag stays absent and the progress alone must keep the
    // hand away.
    world.EnterPlay();
    for (const auto& save : saves) {
        SCOPED_TRACE(std::string(save.level) + " times " + std::to_string(save.times));
        world.settings().SetString(SettingsKeys::Level, save.level);
        world.settings().SetInt(SettingsKeys::Times, save.times);
        ReenterPlay();
        ASSERT_NE(Hint(), nullptr);
        EXPECT_FALSE(Hint()->handShown());
        EXPECT_FALSE(HandDrawn());
    }
}

TEST_F(FirstPlayHintTest, TheCalloutShowsOnceOnTheFirstLevelWithRedCubesThenFades) {
    world.EnterPlay();
    world.settings().SetString(SettingsKeys::Level, "2");
    ReenterPlay();
    EXPECT_FALSE(Hint()->calloutShown()) << "level 2 holds no red cube";

    world.Send(Notifications::Next);
    world.Step();
    EXPECT_TRUE(Hint()->calloutShown()) << "level 3 brings the first red cubes";
    EXPECT_TRUE(CalloutDrawn());
    // Stored as soon as the callout appears, so even one cut short counts as shown.
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::RedCalloutDone, 0), kSwitchOn);
    world.StepSeconds(FirstPlayHint::kCalloutSeconds + FirstPlayHint::kFadeSeconds + 0.1f);
    EXPECT_FALSE(CalloutDrawn()) << "a short callout";

    world.Send(Notifications::Next);
    world.Step();
    EXPECT_FALSE(Hint()->calloutShown()) << "level 4 has red cubes too, but it was said once";
    world.settings().SetString(SettingsKeys::Level, "3");
    ReenterPlay();
    EXPECT_FALSE(Hint()->calloutShown());
}

TEST_F(FirstPlayHintTest, ALevelThatEndsWhileTheCalloutShowsTakesItAwayBeforeTheResultScreen) {
    world.EnterPlay();
    for (const char* end : {Notifications::Complete, Notifications::GameOver}) {
        SCOPED_TRACE(end);
        // The first round has already stored the flag, and without deleting it the second ending
        // would find no callout to take away.
        world.settings().DeleteKey(SettingsKeys::RedCalloutDone);
        world.settings().SetString(SettingsKeys::Level, "2");
        ReenterPlay();
        world.Send(Notifications::Next);
        world.Step();
        ASSERT_TRUE(CalloutDrawn());
        world.StepSeconds(1);
        world.Send(end);
        world.Step();
        EXPECT_FALSE(Hint()->calloutShown());
        EXPECT_FALSE(CalloutDrawn());
        // Waits out a whole callout, so a timer left running from before the ending would have its
        // chance to show it again.
        world.StepSeconds(FirstPlayHint::kCalloutSeconds);
        EXPECT_FALSE(CalloutDrawn()) << "nothing brings it back";
    }
}

TEST_F(FirstPlayHintTest,
       TheHandSweepsOverTheSameStretchOfBoardAndBothHintsStayInTheWindowOnTallAndWideScreens) {
    const struct {
        int width;
        int height;
    } screens[] = {{450, 975}, {1080, 1920}, {1280, 548}, {2520, 1080}};
    world.EnterPlay();
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world.harness().platform().SetScreenSize(s.width, s.height);
        world.Step(2);
        float minX = 1e9f;
        float maxX = -1e9f;
        // Both ends of the sweep, wherever it stands now.
        const int frames = static_cast<int>(2.2f * FirstPlayHint::kSweepSeconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            // Projects the finger back onto the board plane at z = 0, so the sweep is measured in
            // board units and must agree whatever the window's size or shape.
            auto onBoard = engine::Camera::main()->ScreenToPlane(FingerOnScreen(), 0);
            ASSERT_TRUE(onBoard.has_value());
            EXPECT_NEAR(onBoard->y, Hint()->boardPoint.y, 0.05f);
            minX = std::min(minX, onBoard->x);
            maxX = std::max(maxX, onBoard->x);
        }
        EXPECT_NEAR(minX, -Hint()->boardSweep, 0.3f);
        EXPECT_NEAR(maxX, Hint()->boardSweep, 0.3f);
        // Called directly, because level 1 has no red cubes that would bring it up.
        Hint()->ShowCallout();
        world.Step();
        for (engine::SceneObject* group : {&Hint()->hand->sceneObject(), Hint()->callout.get()}) {
            for (auto* rect : group->GetComponentsInChildren<engine::RectTransform>()) {
                engine::Rect r = rect->screenRect();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= s.width && r.yMax() <= s.height)
                    << rect->sceneObject().name() << " leaves the window";
            }
        }
    }
}

}  // namespace

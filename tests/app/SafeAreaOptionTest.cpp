// --safe-area: the insets a phone's notch and home indicator take, given on the command line, keep the HUD
// clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "support/GameWorld.h"

namespace {

// Passes a missing part on as null, so the test can report it by name instead of crashing here.
engine::RectTransform* RectOf(engine::Component* part) {
    return part != nullptr ? part->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
}

TEST(SafeAreaOptionTest, TheInsetsMoveTheHudsTopRowDownAndInFromTheSide) {
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--headless", "--safe-area", "132,48,102,0"}, options, error))
        << error;
    EXPECT_EQ(options.safeArea, (engine::SafeAreaInsets{132, 48, 102, 0}));

    test::GameWorld world;
    world.harness().platform().SetScreenSize(1170, 2532);
    world.EnterPlay();
    auto* hud = dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame));
    ASSERT_NE(hud, nullptr);
    struct Part {
        const char* name;
        engine::RectTransform* rect;
        float shiftX;  // the safe area's right inset pulls what is centred or at the right in
        engine::Rect before{};
    };
    ASSERT_NE(hud->progressFill.get(), nullptr);
    // A right inset of 48 narrows the 1170 wide screen to 1122, so its centre goes from 585 to
    // 561: centred parts move by 24, those at the right edge by the full 48, those at the left not
    // at all.
    std::vector<Part> parts = {
        {"level label", RectOf(hud->txtLevel.get()), -24},
        {"progress bar", hud->progressFill->sceneObject().parent()->GetComponent<engine::RectTransform>(),
         -24},
        {"coins", RectOf(hud->txtCoin.get()), 0},
        {"gear", RectOf(hud->btnSetting.get()), -48}};
    for (Part& p : parts) {
        ASSERT_NE(p.rect, nullptr) << p.name;
        // Measured before the insets are set, since the checks compare against this place.
        p.before = p.rect->screenRect();
    }
    world.harness().platform().SetSafeAreaInsets(options.safeArea);
    // The layout is compared only after a step with the new insets.
    world.Step();
    for (const Part& p : parts) {
        engine::Rect after = p.rect->screenRect();
        // Screen y grows upwards, so moving down by 132 lowers the top edge's value.
        EXPECT_NEAR(after.yMax(), p.before.yMax() - 132, 0.5f) << p.name << " moves down by the top inset";
        EXPECT_NEAR(after.x, p.before.x + p.shiftX, 0.5f) << p.name;
        EXPECT_NEAR(after.width, p.before.width, 0.5f) << p.name << " keeps its size";
    }
}

TEST(SafeAreaOptionTest, ABadValueIsRefusedNamingIt) {
    // Covers too few and too many numbers, a negative one, an empty field, a letter, spaces for
    // commas and a trailing comma.
    for (const std::string bad : {"", "132", "132,0,102", "132,0,102,0,5", "132,-1,102,0", "132,,102,0",
                                  "a,0,0,0", "132 0 102 0", "132,0,102,0,"}) {
        app::Options options;
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine({"--safe-area", bad}, options, error)) << "\"" << bad << "\"";
        EXPECT_NE(error.find("--safe-area: \"" + bad + "\""), std::string::npos) << error;
        // A refused value leaves no part behind: "132,0,102" must not store its three good
        // numbers.
        EXPECT_EQ(options.safeArea, engine::SafeAreaInsets{}) << "\"" << bad << "\"";
    }
}

}  // namespace

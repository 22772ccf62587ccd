// The colour-theme catalogue.
#include <gtest/gtest.h>

#include <set>

#include "ServicesTestSupport.h"
#include "engine/core/Random.h"
#include "services/ThemeManager.h"

namespace {

TEST(ThemeManagerTest, DrawsEveryThemeOfTheCatalogueWithItsColours) {
    // Theme 7 comes with colours and theme 8 with none, so the same draws cover values read and
    // values left at their defaults.
    services_test::OwnShippedData world;
    world.Ship("ThemeData.json", R"({"GridData":[
      {"themeId":7,"colorFrame":{"r":1,"g":2,"b":3,"a":4},"colorBlock01":{"r":5,"g":6,"b":7,"a":8},
       "colorBlock02":{"r":9,"g":10,"b":11,"a":12}},
      {"themeId":8}]})");
    // A fixed seed makes the draws the same on each run. With two themes to pick from, 64 draws
    // leave ample room for both to turn up, so the set can be compared exactly.
    engine::Random::Seed(3);
    std::set<int> drawn;
    for (int i = 0; i < 64; ++i) {
        ThemeData theme = ThemeManager::Instance().GetThemeData();
        drawn.insert(theme.themeId);
        if (theme.themeId == 7) {
            EXPECT_EQ(theme.colorFrame, Color32(1, 2, 3, 4));
            EXPECT_EQ(theme.colorBlock02, Color32(9, 10, 11, 12));
        } else {
            EXPECT_EQ(theme.colorFrame, ThemeData().colorFrame) << "absent colours keep their defaults";
        }
    }
    EXPECT_EQ(drawn, (std::set<int>{7, 8}));
}

TEST(ThemeManagerTest, AnEmptyOrBrokenCatalogueHandsOutTheDefaultThemeAndSaysSo) {
    // No file, an empty list, and a channel of 256, one past the top of the 0 to 255 range.
    const char* shipped[] = {nullptr, R"({"GridData":[]})",
                             R"({"GridData":[{"themeId":1,"colorFrame":{"r":256}}]})"};
    for (const char* text : shipped) {
        SCOPED_TRACE(text ? text : "(no file)");
        // A new world for each case, so a message logged for one cannot satisfy the log checks of
        // the next.
        services_test::OwnShippedData world;
        if (text != nullptr) {
            world.Ship("ThemeData.json", text);
        }
        ThemeManager::Init();
        ThemeData theme = ThemeManager::Instance().GetThemeData();
        EXPECT_EQ(theme, ThemeData());
        EXPECT_EQ(theme.themeId, -1);
        EXPECT_EQ(theme.colorFrame, Color32(255, 235, 4, 255));
        EXPECT_TRUE(world.harness().log().Contains("ThemeData.json"));
        EXPECT_TRUE(world.harness().log().Contains("default theme"));
    }
}

TEST(ThemeManagerTest, ColoursConvertToTheUnitRange) {
    // Each channel is divided by 255: 51 / 255 = 0.2, while 0 and 255 map to the ends of the
    // range.
    engine::Color c = Color32(255, 0, 51, 255).ToColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

}  // namespace

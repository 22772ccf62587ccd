// The data files shipped in resources/StreamingAssets fit what the game expects of them.
#include <gtest/gtest.h>

#include <set>

#include "level/Serialization.h"
#include "services/SkinData.h"
#include "services/ThemeData.h"
#include "services/ZentikUtil.h"
#include "support/Harness.h"

namespace {

using zentik::ZentikUtil;

TEST(ShippedCataloguesTest, SkinsAreCountedFromZeroWithTheFirstFreeAndOwned) {
    test::Harness h;
    auto skins =
        ZentikUtil::Instance().ReadFromStreamAssets<Serialization<SkinData>>("SkinData.json").ToList();
    ASSERT_GE(skins.size(), 8u);
    EXPECT_EQ(skins[0], SkinData(0, 0, true));
    for (size_t i = 1; i < skins.size(); ++i) {
        EXPECT_EQ(skins[i].skinId, static_cast<int>(i)) << "ids index the board's meshes";
        EXPECT_FALSE(skins[i].isUnlock);
        EXPECT_GT(skins[i].coin, skins[i - 1].coin) << "each skin costs more than the one before";
    }
    // A bonus level every fifth level pays roughly 60 to 150 coins: the first skin within a few of them.
    EXPECT_LE(skins[1].coin, 150);
    EXPECT_FALSE(h.log().HasErrors());
}

TEST(ShippedCataloguesTest, ThemesHaveDistinctIdsAndFrames) {
    test::Harness h;
    auto themes =
        ZentikUtil::Instance().ReadFromStreamAssets<Serialization<ThemeData>>("ThemeData.json").ToList();
    ASSERT_GE(themes.size(), 4u);
    std::set<int> ids;
    for (const auto& theme : themes) {
        ids.insert(theme.themeId);
        EXPECT_NE(theme.colorBlock01, theme.colorBlock02) << "the floor is chequered";
    }
    EXPECT_EQ(ids.size(), themes.size());
    EXPECT_FALSE(h.log().HasErrors());
}

}  // namespace

// A game built, played and torn down, then a second one in the same process: the second starts from
// its own settings and data folder and reaches nothing the first one left behind.
#include <gtest/gtest.h>

#include "framework/Facade.h"
#include "screens/UIManager.h"
#include "services/SkinManager.h"
#include "services/ZentikUtil.h"
#include "services/audio/AudioManager.h"
#include "support/GameWorld.h"

namespace {

using zentik::ZentikUtil;
using zentik::framework::Facade;

TEST(TwoGamesInOneProcessTest, TheSecondGameStartsFromItsOwnDataAndPlays) {
    {
        test::GameWorld first;
        first.EnterPlay();
        SkinManager::Instance().LockSkin(1);
        ZentikUtil::Instance().SetSoundEnabled(false);
        ASSERT_TRUE(SkinManager::Instance().GetSkinData(1)->isUnlock);
        ASSERT_FALSE(ZentikUtil::Instance().SoundEnabled());
    }
    EXPECT_EQ(UIManager::instance, nullptr);
    EXPECT_EQ(AudioManager::instance, nullptr);
    EXPECT_FALSE(Facade::getInstance().HasMediator("ZentikUtil")) << "torn down with its game";

    test::GameWorld second;
    EXPECT_FALSE(SkinManager::Instance().GetSkinData(1)->isUnlock) << "skins come from the second store";
    EXPECT_TRUE(ZentikUtil::Instance().SoundEnabled()) << "switches come from the second data folder";
    second.EnterPlay();
    ASSERT_NE(UIManager::instance, nullptr);
    second.PlayLevel({test::MakeGrid(1, 1, {1})});
    EXPECT_EQ(second.ActivePieces("Cube_Good"), 1);
    EXPECT_FALSE(second.harness().log().HasErrors());
}

}  // namespace

// The player bot in the real game scene, headless: what it presses on the result screens.
#include <gtest/gtest.h>

#include "app/bot/PlayerBot.h"
#include "app/bot/ScreenAnswerer.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "support/GameWorld.h"

namespace {

using zentik::framework::Notifications::GameOver;

// Runs the bot inside a stepped game world. The tests watch the top screen, the stored coins and
// the cubes left, and never press a button themselves.
class BotAnswersTest : public ::testing::Test {
  protected:
    app::PlayerBot& StartBot() {
        app::BotOptions options;
        options.levels = 1;
        // The world must go on stepping after the one level is done, so that the test can still
        // read the records.
        options.quitWhenDone = false;
        auto& bot = world.scene().System<app::PlayerBot>();
        bot.Configure(options);
        return bot;
    }
    UIBase* Top() const {
        return UIManager::instance != nullptr ? UIManager::instance->CurrentUI() : nullptr;
    }
    bool InPlay() {
        // The game screen alone is not enough: progress counts the cubes left, so it must be above
        // zero for a level to be under way.
        return Top() != nullptr && Top()->UIType == EUITYPE::UIGame && world.game().progress > 0;
    }
    /// Steps until the condition holds; false when it did not within the time.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        // Time is counted as 60 steps a second, so 5 seconds allow 300 steps. The condition is
        // tested before each step and once more after the last, so a change made by the final step
        // still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition()) {
                return true;
            }
            world.Step();
        }
        return condition();
    }

    /// The bot plays level 1 until some cubes are taken, then a bad cube "reaches the core".
    void FailAfterSomeCubes(int coins) {
        world.settings().SetInt("Coin", coins);
        StartBot();
        ASSERT_TRUE(StepUntil([&] { return InPlay(); }, 5)) << "the bot pressed play";
        float total = world.game().total;
        // Progress falls as cubes are taken, so this waits for at least three. Without them a
        // revive and a replay would leave the same count.
        ASSERT_TRUE(StepUntil([&] { return world.game().progress <= total - 3; }, 5)) << "the bot took cubes";
        world.Send(GameOver);
        ASSERT_TRUE(StepUntil([&] { return Top() != nullptr && Top()->UIType == EUITYPE::UIFail; }, 2))
            << "the fail screen opened after the slowed end";
        // Read while the fail screen is up, before the bot's answer can change the count.
        leftAtFail = world.game().progress;
        ASSERT_TRUE(StepUntil([&] { return InPlay(); }, 8)) << "the bot answered the fail screen";
    }

    test::GameWorld world;
    float leftAtFail = 0;
};

TEST_F(BotAnswersTest, WithTheRevivePriceItRevivesAndPlaysOnWithTheCubesTaken) {
    FailAfterSomeCubes(250);
    // The revive costs 200: 250 coins leave 50, while the 150 of the next test are too few.
    EXPECT_EQ(world.settings().GetInt("Coin", 0), 50);
    EXPECT_EQ(world.game().progress, leftAtFail) << "a revive keeps the cubes already collected";
    auto& bot = world.scene().System<app::PlayerBot>();
    ASSERT_TRUE(StepUntil([&] { return !bot.records().empty(); }, 20));
    EXPECT_TRUE(bot.records().front().won());
    // The failed attempt and the one after the revive are both counted in a single record.
    EXPECT_EQ(bot.records().front().tries, 2);
}

TEST_F(BotAnswersTest, WithoutTheRevivePriceItReplaysFromTheStart) {
    FailAfterSomeCubes(150);
    EXPECT_EQ(world.settings().GetInt("Coin", 0), 150);
    // Unlike after a revive, the count is back at the full total, although cubes had been taken
    // before the fail.
    EXPECT_EQ(world.game().progress, world.game().total) << "a replay rebuilds every cube";
    auto& bot = world.scene().System<app::PlayerBot>();
    ASSERT_TRUE(StepUntil([&] { return !bot.records().empty(); }, 20));
    EXPECT_TRUE(bot.records().front().won());
    EXPECT_EQ(bot.records().front().tries, 2);
}

TEST_F(BotAnswersTest, OnTheBonusScreenItTakesTheTripleRewardOnce) {
    world.EnterPlay();
    ASSERT_NE(UIManager::instance, nullptr);
    UIManager::instance->OpenUI(EUITYPE::UIBonus, [](UIBase* ui) { dynamic_cast<UIBonus*>(ui)->Init(7); });
    auto* bonus = dynamic_cast<UIBonus*>(UIManager::instance->FindUI(EUITYPE::UIBonus));
    ASSERT_NE(bonus, nullptr);
    engine::Button* triple = app::ScreenAnswerer::TripleRewardButton(*bonus);
    ASSERT_NE(triple, nullptr) << "the template binds the triple reward to a button";
    // The bot's general choice for this screen must be the same button as the direct lookup.
    EXPECT_EQ(app::ScreenAnswerer::ButtonFor(*bonus, 0), triple);
    EXPECT_NE(triple, bonus->btnNext.get());

    StartBot();
    // Taken before the world steps again, so the bot has had no frame in which to press.
    int before = world.settings().GetInt("Coin", 0);
    ASSERT_TRUE(StepUntil([&] { return world.settings().GetInt("Coin", 0) == before + 14; }, 8))
        << "the bot's press paid twice the 7 coins";
    // Three more seconds give the bot time for a second press, which would raise the coins beyond
    // 14.
    world.StepSeconds(3);
    EXPECT_EQ(world.settings().GetInt("Coin", 0), before + 14) << "and only once";
}

}  // namespace

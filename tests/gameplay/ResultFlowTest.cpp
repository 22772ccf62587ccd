/*
 * Plays the result screens from opening to exit and checks what they send, when they send it and
 * what it does to the stored coins. The fixture puts the game in play and registers a recorder,
 * which keeps each notification it asks for with its game time and body. Tests open a screen
 * directly or through a game over, wait for its entrance, press a button and step the world. They
 * then read the recorder, the settings and the visible screens, and those that loop over cases
 * clear the recorder after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/Mediator.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIManager.h"
#include "screens/UIWin.h"
#include "services/CoinData.h"
#include "support/GameWorld.h"

using namespace zentik::framework;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// One and a half frames, 0.025 s: events land on frame steps, so measured times can't match the
// nominal ones exactly.
constexpr double kSlack = 1.5 * kFrame;

// A screen counts as shown only if it exists, is active along with its parents and is listed as
// visible on its own UI level. A screen that was never created gives false rather than a crash.
bool Shown(EUITYPE type) {
    UIBase* ui = UIManager::instance->FindUI(type);
    if (ui == nullptr || !ui->sceneObject().activeInHierarchy()) {
        return false;
    }
    auto visible = UIManager::instance->VisibleUI(ui->UILevelType);
    return std::find(visible.begin(), visible.end(), ui) != visible.end();
}

/// Keeps what it hears with the game time, the coin change of "AddCoin", and whether the main
/// menu was up when "Recovery" came.
class Recorder : public Mediator {
  public:
    Recorder() : Mediator(std::string("ResultFlowRecorder"), Body()) {}
    std::vector<std::string> ListNotificationInterests() override {
        return {Notifications::Next,     Notifications::RePlay,   Notifications::Revive,
                Notifications::Recovery, Notifications::InitGame, Notifications::AddCoin};
    }
    void HandleNotification(INotification& n) override {
        Heard h{n.name(), engine::Time::time(), n.body()};
        // Has to be sampled while Recovery is being delivered: by the time the button press
        // returns, the menu is already up.
        if (h.name == Notifications::Recovery) {
            menuUpAtRecovery = Shown(EUITYPE::UIMainMenu);
        }
        heard.push_back(std::move(h));
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) {
            out.push_back(h.name);
        }
        return out;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.name == name; }));
    }
    // Searches from the newest entry back and returns null if the name was not heard, leaving time
    // untouched. The pointer leads into heard, so it must not be used after the list grows or is
    // cleared.
    const Body* Last(const std::string& name, double* time = nullptr) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->name == name) {
                if (time != nullptr) {
                    *time = it->time;
                }
                return &it->body;
            }
        }
        return nullptr;
    }

    struct Heard {
        std::string name;
        double time;
        Body body;
    };
    std::vector<Heard> heard;
    bool menuUpAtRecovery = false;
};

class ResultFlowTest : public ::testing::Test {
  protected:
    ResultFlowTest() {
        // In play, with the HUD up: it is what turns "AddCoin" into the stored balance.
        world.EnterPlay();
        // Registered after EnterPlay, so nothing sent while entering play is in the record.
        Facade::getInstance().RegisterMediator(recorder);
    }
    // Runs before the members are destroyed, so the recorder is taken out of the facade while the
    // world still exists.
    ~ResultFlowTest() override { Facade::getInstance().RemoveMediator(recorder->mediatorName()); }

    // Opens a screen and returns it as a T, or null if it can't be found or has another type. The
    // init function is captured by value, so it doesn't depend on this call's parameter staying
    // alive, and it is skipped when empty.
    template <class T>
    T* Open(EUITYPE type, std::function<void(T&)> init = nullptr) {
        UIManager::instance->OpenUI(type, [init](UIBase* ui) {
            if (auto* screen = dynamic_cast<T*>(ui); screen != nullptr && init) {
                init(*screen);
            }
        });
        return dynamic_cast<T*>(UIManager::instance->FindUI(type));
    }
    /// A game over, and the moment of slowed time before the fail screen opens.
    void EndRun() {
        world.Send(Notifications::GameOver);
        // The extra 0.1 s carries the clock past the slowdown, so the fail screen can be looked up
        // right after this returns.
        world.StepSeconds(GameManager::kEndSlowSeconds + 0.1f);
    }
    /// Long enough for every result screen's entrance.
    void WaitForEntrance() { world.StepSeconds(2.2f); }

    int StoredCoins() { return world.settings().GetInt(SettingsKeys::Coin, 0); }

    test::GameWorld world;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Finds the button by the method name bound to its click, not by object name or position, so the
// layout can change freely. Returns null when no button carries that binding.
engine::Button* AdsButton(UIBonus& bonus) {
    for (engine::Button* b : bonus.sceneObject().GetComponentsInChildren<engine::Button>(true)) {
        for (const auto& call : b->onClickCalls) {
            if (call.method == "OnBtnAdsClick") {
                return b;
            }
        }
    }
    return nullptr;
}

TEST_F(ResultFlowTest, ReviveIsOfferedFromTwoHundredCoinsAndLeavesTheBalanceAtZero) {
    struct Case {
        int coins;
        bool offered;
        int after;
    };
    // The two sides of the price: with 199 coins the press changes nothing, with 200 it takes 200
    // and leaves 0. The refused case runs first and leaves its screen open, so it has to clean up
    // for the next.
    for (const Case c : {Case{199, false, 199}, Case{200, true, 0}}) {
        SCOPED_TRACE(c.coins);
        world.settings().SetInt(SettingsKeys::Coin, c.coins);
        EndRun();
        auto* fail = dynamic_cast<UIFail*>(UIManager::instance->FindUI(EUITYPE::UIFail));
        ASSERT_NE(fail, nullptr) << "game over opens the fail screen";
        WaitForEntrance();
        fail->btnCoin->Press();
        world.StepSeconds(0.5f);
        EXPECT_EQ(StoredCoins(), c.after);
        EXPECT_EQ(recorder->Count(Notifications::AddCoin), c.offered ? 1 : 0);
        const Body* revive = recorder->Last(Notifications::Revive);
        // Revive must have been heard exactly when it was offered. The assertion also guards the
        // use of the pointer below.
        ASSERT_EQ(revive != nullptr, c.offered);
        if (c.offered) {
            EXPECT_EQ(recorder->Last(Notifications::AddCoin)->AsRecord<CoinData>()->score, -200);
            EXPECT_TRUE(revive->AsBool());
            EXPECT_FALSE(Shown(EUITYPE::UIFail));
        } else {
            EXPECT_TRUE(Shown(EUITYPE::UIFail)) << "a press without the price pays nothing";
            // The refused press leaves the screen up, so it is closed by hand before the next case
            // ends another run.
            UIManager::instance->CloseUI(fail);
            world.Step();
        }
        // Count and Last search the whole list, so entries left from this case would be taken for
        // the next one's.
        recorder->heard.clear();
    }
}

TEST_F(ResultFlowTest, HomeSendsRecoveryBeforeTheMenuOpensAndClosesTheFailScreenAtOnce) {
    EndRun();
    auto* fail = dynamic_cast<UIFail*>(UIManager::instance->FindUI(EUITYPE::UIFail));
    ASSERT_NE(fail, nullptr);
    WaitForEntrance();
    fail->btnHome->Press();
    // Checked with no step after the press, so an exit animation of even one frame would fail
    // here.
    EXPECT_FALSE(Shown(EUITYPE::UIFail)) << "closed in the same call, without an exit";
    EXPECT_TRUE(Shown(EUITYPE::UIMainMenu));
    EXPECT_FALSE(recorder->menuUpAtRecovery);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Recovery", "InitGame"}))
        << "the menu rebuilds the board after the level is parked";
    // Gives anything sent with a delay time to arrive before the counts below are expected to be
    // zero.
    world.StepSeconds(1.0f);
    EXPECT_EQ(recorder->Count(Notifications::Next), 0);
    EXPECT_EQ(recorder->Count(Notifications::RePlay), 0);
    EXPECT_EQ(recorder->Count(Notifications::Revive), 0);
}

TEST_F(ResultFlowTest, TripleRewardPaysTwiceTheCoinsCountsTheLabelAndLeaves) {
    struct Case {
        int coins;
        std::vector<std::string> labels;  // every value the label shows after the press
    };
    // With 7 coins the reward adds 14, so the label climbs from 8 to 21 in fourteen steps. With 0
    // coins it never changes, yet the payment and the exit still take place.
    const Case cases[] = {
        {7, {"8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // A starting balance other than zero shows that the reward is added to the stored coins
        // and doesn't replace them: 50 becomes 64 for 7 coins.
        world.settings().SetInt(SettingsKeys::Coin, 50);
        auto* bonus = Open<UIBonus>(EUITYPE::UIBonus, [&](UIBonus& b) { b.Init(c.coins); });
        ASSERT_NE(bonus, nullptr);
        WaitForEntrance();
        engine::Button* ads = AdsButton(*bonus);
        ASSERT_NE(ads, nullptr) << "the template binds the triple reward to a button";
        engine::Ref<engine::Text> label = bonus->txtCoin;
        const double flyingCoins = static_cast<double>(bonus->uiCoin.size());
        std::vector<std::string> labels;
        double pressed = engine::Time::time();
        ads->Press();
        // Stops at the frame in which Next arrives. The limit of 300 frames, 5 s, keeps a screen
        // that never leaves from hanging the test.
        for (int frame = 0; frame < 300 && recorder->Count(Notifications::Next) == 0; ++frame) {
            world.Step();
            // Records a text only when it differs from the last one seen, or from the starting
            // amount while nothing is recorded. A value that stays up for several frames is
            // therefore listed once, and a skipped value shows as a gap.
            if (label && (labels.empty() ? std::to_string(c.coins) : labels.back()) != label->text) {
                labels.push_back(label->text);
            }
        }
        double paidAt = 0;
        double nextAt = 0;
        const Body* paid = recorder->Last(Notifications::AddCoin, &paidAt);
        ASSERT_NE(paid, nullptr);
        ASSERT_NE(recorder->Last(Notifications::Next, &nextAt), nullptr);
        EXPECT_EQ(paid->AsRecord<CoinData>()->score, 2 * c.coins);
        // The payment waits 0.1 s for each flying coin plus 1.5 s, so ten coins would make it 2.5
        // s after the press.
        EXPECT_NEAR(paidAt - pressed, 0.1 * flyingCoins + 1.5, kSlack);
        EXPECT_EQ(labels, c.labels);
        // The count takes its steps, then half a second, then the 0.3 s exit.
        double counting = c.coins == 0 ? 0 : 0.2;
        // The upper bound allows one extra frame per label step, since each step may end late by
        // part of a frame. For 7 coins the window is about 0.975 to 1.258 s, for 0 coins 0.775 to
        // 0.825 s.
        EXPECT_GE(nextAt - paidAt, counting + 0.8 - kSlack);
        EXPECT_LE(nextAt - paidAt, counting + 0.8 + static_cast<double>(c.labels.size()) * kFrame + kSlack);
        EXPECT_EQ(recorder->Count(Notifications::AddCoin), 1);
        EXPECT_EQ(recorder->Count(Notifications::Next), 1);
        EXPECT_EQ(StoredCoins(), 50 + 2 * c.coins) << "the HUD takes the extra coins into the balance";
        EXPECT_FALSE(Shown(EUITYPE::UIBonus));
        recorder->heard.clear();
    }
}

TEST_F(ResultFlowTest, EachFlyingCoinHeadsForWhereTheIconStandsWhenItIsSentOff) {
    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus, [](UIBonus& b) { b.Init(7); });
    ASSERT_NE(bonus, nullptr);
    ASSERT_FALSE(bonus->uiCoin.empty());
    WaitForEntrance();
    AdsButton(*bonus)->Press();
    // The first coin leaves 0.1 s after the press at the earliest, so at 0.05 s the icon can still
    // be moved ahead of all of them. A target fixed at the press would miss by (120, -80).
    world.StepSeconds(0.05f);
    engine::Transform& icon = bonus->imgCoin->transform();
    icon.SetPosition(icon.position() + engine::Vec3{120, -80, 0});  // before the first coin is sent
    // Brings the time since the press to 0.1 s per coin plus 1.9 s. That is 0.4 s after the
    // payment, when the coins have landed but the count and its half-second pause still hold the
    // screen open.
    world.StepSeconds(0.1f * static_cast<float>(bonus->uiCoin.size()) + 1.85f);
    ASSERT_EQ(recorder->Count(Notifications::Next), 0) << "the exit has not begun";
    for (const auto& coin : bonus->uiCoin) {
        SCOPED_TRACE(coin->name());
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_NEAR(coin->transform().position().x, icon.position().x, 0.01f);
        EXPECT_NEAR(coin->transform().position().y, icon.position().y, 0.01f);
    }
}

TEST_F(ResultFlowTest, ASecondPressDuringTheExitDoesNothing) {
    struct Case {
        const char* presses;
        EUITYPE type;
        std::function<engine::Button*(UIBase&)> first;
        std::function<engine::Button*(UIBase&)> second;
    };
    auto winNext = [](UIBase& s) { return static_cast<UIWin&>(s).btnNext.get(); };
    auto bonusNext = [](UIBase& s) { return static_cast<UIBonus&>(s).btnNext.get(); };
    auto bonusAds = [](UIBase& s) { return AdsButton(static_cast<UIBonus&>(s)); };
    // The last pair mixes two buttons, so a guard kept separately for each button would not be
    // enough: leaving has to block the whole screen.
    const Case cases[] = {
        {"win: next, next", EUITYPE::UIWin, winNext, winNext},
        {"bonus: next, next", EUITYPE::UIBonus, bonusNext, bonusNext},
        {"bonus: next, triple reward", EUITYPE::UIBonus, bonusNext, bonusAds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        UIManager::instance->OpenUI(c.type, nullptr);
        UIBase* screen = UIManager::instance->FindUI(c.type);
        ASSERT_NE(screen, nullptr);
        WaitForEntrance();
        c.first(*screen)->Press();
        // Half of the 0.3 s exit, so the second press arrives while the screen is still visible.
        world.StepSeconds(0.15f);
        ASSERT_TRUE(Shown(c.type)) << "still leaving";
        c.second(*screen)->Press();
        world.StepSeconds(2.0f);
        EXPECT_EQ(recorder->Count(Notifications::Next), 1);
        EXPECT_EQ(recorder->Count(Notifications::AddCoin), 0);
        EXPECT_FALSE(Shown(c.type));
        recorder->heard.clear();
    }
}

TEST_F(ResultFlowTest, APressDuringTheEntranceIsTheOnlyOneTheScreenTakes) {
    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus, [](UIBonus& b) { b.Init(7); });
    ASSERT_NE(bonus, nullptr);
    // One frame into the entrance, well before the roughly two seconds it takes.
    world.Step();
    bonus->OnBtnAdsClick();   // the screen takes presses from the moment it opens
    world.StepSeconds(1.9f);  // its entrance ends by taking presses again: not once it is leaving
    // Confirms that the screen is still there, so the pointer is good for the second press.
    ASSERT_EQ(UIManager::instance->FindUI(EUITYPE::UIBonus), bonus);
    // The entrance has finished by now. If its end had re-enabled presses, this one would start a
    // second exit and cut off the reward of 2 * 7 = 14 coins.
    bonus->OnBtnNextClick();
    world.StepSeconds(4.0f);
    EXPECT_EQ(recorder->Count(Notifications::Next), 1);
    ASSERT_EQ(recorder->Count(Notifications::AddCoin), 1) << "the reward is paid, not cut off by next";
    EXPECT_EQ(recorder->Last(Notifications::AddCoin)->AsRecord<CoinData>()->score, 14);
}

}  // namespace

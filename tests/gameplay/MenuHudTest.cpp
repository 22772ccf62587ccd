/*
 * Tests the menu, the in-game HUD, the settings panels and the loading screen by pressing their
 * buttons and stepping time. The menu tests run over the complete game and record the
 * notifications it sends, while the HUD and dialog tests open a single screen in a nearly empty
 * scene. Results are read from label texts, active flags, the settings store and the clicks noted
 * by a headless audio backend. That backend and the facade are global, so the helpers that plug
 * into them also unplug themselves before their members are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "framework/Facade.h"
#include "framework/GameConstants.h"
#include "framework/Mediator.h"
#include "level/LevelManager.h"
#include "screens/UIGame.h"
#include "screens/UILoading.h"
#include "screens/UIMainMenu.h"
#include "screens/UIManager.h"
#include "screens/UISetting.h"
#include "screens/UISkin.h"
#include "services/CoinData.h"
#include "services/Config.h"
#include "services/audio/AudioManager.h"
#include "support/GameWorld.h"
#include "support/Harness.h"

using namespace zentik::framework;

namespace {

/// Notes the menu's notifications as they arrive, with what the world looked like at that moment.
class MenuRecorder : public Mediator {
  public:
    MenuRecorder() : Mediator(std::string("MenuHudTestRecorder"), Body()) {}
    // Limits what is delivered to these three names, so a comparison with the whole list in seen
    // is not disturbed by other traffic.
    std::vector<std::string> ListNotificationInterests() override {
        return {Notifications::InitGame, Notifications::IsInMainMenu, Notifications::SetLevel};
    }
    // Notes one line per notification, the name followed by the body if there is one, such as
    // "InitGame" or "SetLevel 33". The camera and HUD are sampled during delivery because the menu
    // goes on changing them once InitGame returns.
    void HandleNotification(INotification& n) override {
        std::string line = n.name();
        if (n.body()) {
            line += ' ';
            line += n.body().ToString();
        }
        seen.push_back(line);
        if (n.name() == Notifications::InitGame) {
            fovAtInitGame = engine::Camera::main()->fieldOfView;
            hudOpenAtInitGame = UIManager::instance->FindUI(EUITYPE::UIGame) != nullptr;
        }
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), entry));
    }

    std::vector<std::string> seen;
    float fovAtInitGame = 0;
    // Starts as true so that a check for false can pass only if InitGame really arrived.
    bool hudOpenAtInitGame = true;
};

// Counts since the backend was made, so expected numbers add up over a test.
int Clicks(const engine::HeadlessAudioBackend& backend) {
    const auto& played = backend.played();
    return static_cast<int>(std::count(played.begin(), played.end(), "button"));
}

// ---- main menu, over the real game scene ----

class MainMenuTest : public ::testing::Test {
  protected:
    MainMenuTest() {
        // The world member, and with it the game scene, is already up when this body runs; sounds
        // from here on go to the recording backend.
        engine::AudioBackend::SetCurrent(&backend);
        // Registered after the game's own receivers, so it sees what they have done.
        Facade::getInstance().RegisterMediator(recorder);
    }
    ~MainMenuTest() override {
        Facade::getInstance().RemoveMediator(recorder->mediatorName());
        // Members are destroyed in reverse order, the backend before the world. Clearing the
        // pointer first keeps the world's teardown from reaching a backend that is gone.
        engine::AudioBackend::SetCurrent(nullptr);
    }

    // Null when the menu is closed, as a dynamic_cast of null stays null; the tests use that to
    // see that it went away.
    UIMainMenu* Menu() const {
        return dynamic_cast<UIMainMenu*>(UIManager::instance->FindUI(EUITYPE::UIMainMenu));
    }
    UIGame* Hud() const { return dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame)); }
    float Fov() const { return engine::Camera::main()->fieldOfView; }

    test::GameWorld world;
    engine::HeadlessAudioBackend backend;
    std::shared_ptr<MenuRecorder> recorder = std::make_shared<MenuRecorder>();
};

TEST_F(MainMenuTest, PlayPressedTwiceRunsOneExitAndTheHudShowsTheDisplayedLevel) {
    world.settings().SetString(SettingsKeys::Level, "3");
    world.settings().SetInt(SettingsKeys::Times, 1);
    // Taken from the loaded list, so the expected label follows the number of levels: stored level
    // 3 after one wrap of 30 levels shows as 33.
    const int levels = static_cast<int>(LevelManager::Instance().GetAllData().size());
    const std::string displayed = std::to_string(3 + levels);
    ASSERT_NE(Menu(), nullptr);
    world.harness().log().Clear();

    Menu()->btnPlay->Press();
    world.Step();
    // Comes one frame after the first press, while the menu is still on its way out. A second exit
    // would add another click and a second pair of notifications.
    Menu()->btnPlay->Press();
    world.StepSeconds(1.0f);

    EXPECT_EQ(Clicks(backend), 1) << "the ignored press plays no click";
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"IsInMainMenu false", "SetLevel " + displayed}));
    EXPECT_EQ(Menu(), nullptr);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL " + displayed);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.harness().log().Entries().empty()) << world.harness().log().Entries().front().message;
}

TEST_F(MainMenuTest, TheMenuShowsTheBoardsDisplayedLevelForAnyStoredValue) {
    const struct {
        const char* level;
        // Level 1 after one wrap is 1 + 30 = 31. In the second case 30 + 71582789 * 30 exceeds an
        // int and must stop at INT_MAX.
        int times;
        std::string shown;
    } cases[] = {
        {"12abc", 1, "31"},  // not a level id: counted as level 1, like the board does
        {"30", 71582789, std::to_string(INT_MAX)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Stored while the menu is already open, so the number sent has to come from the store as
        // it is when play is pressed.
        world.settings().SetString(SettingsKeys::Level, c.level);
        world.settings().SetInt(SettingsKeys::Times, c.times);
        recorder->seen.clear();
        Menu()->btnPlay->Press();
        world.StepSeconds(1.0f);
        EXPECT_EQ(recorder->seen, (std::vector<std::string>{"IsInMainMenu false", "SetLevel " + c.shown}));
        EXPECT_EQ(std::to_string(world.game().DisplayedLevelNumber()), c.shown);
        UIManager::instance->OpenUI(EUITYPE::UIMainMenu, nullptr);
        world.Step();
    }
}

TEST_F(MainMenuTest, EveryOpeningClosesTheHudSendsInitGameAndWidensTheViewByTen) {
    // Measured with the menu open, so this is the widened view; in play it should be 10 less.
    const float fovAtStart = Fov();
    for (int coins : {0, 1000000}) {
        SCOPED_TRACE("coins " + std::to_string(coins));
        world.EnterPlay();
        ASSERT_NE(Hud(), nullptr);
        EXPECT_NEAR(Fov(), fovAtStart - 10, 1e-3) << "leaving the menu narrows the view back";
        // Changed before the menu opens, because the badge is checked straight after opening,
        // without a frame in between.
        world.settings().SetInt(SettingsKeys::Coin, coins);
        recorder->seen.clear();

        // The fail screen's home button does this.
        UIManager::instance->OpenUI(EUITYPE::UIMainMenu, nullptr);
        // The board's own "SetLevel" arrives inside the delivery of "InitGame"; only the menu's count here.
        std::erase_if(recorder->seen, [](const std::string& s) { return s.starts_with("SetLevel"); });
        EXPECT_EQ(recorder->seen, (std::vector<std::string>{"InitGame", "IsInMainMenu true"}));
        EXPECT_FALSE(recorder->hudOpenAtInitGame) << "the HUD is closed before the board is rebuilt";
        // Compares with the view at InitGame, before the menu widened it. The next check, against
        // the start, would catch a widening that adds up over several openings.
        EXPECT_NEAR(Fov(), recorder->fovAtInitGame + 10, 1e-3);
        EXPECT_NEAR(Fov(), fovAtStart, 1e-3) << "no drift from one opening to the next";
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->imgNewSkin->sceneObject().activeSelf(), coins > 0)
            << "the badge shows when a skin can be bought";
        world.Step();
    }
}

TEST_F(MainMenuTest, SkinButtonClicksAndOpensTheShopWhoseCloseClicksOnce) {
    ASSERT_NE(Menu(), nullptr);
    Menu()->btnSkin->Press();
    auto* shop = dynamic_cast<UISkin*>(UIManager::instance->FindUI(EUITYPE::UISkin));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Clicks(backend), 1);
    world.Step();

    shop->btnClose->Press();
    shop->btnClose->Press();
    world.Step();
    EXPECT_EQ(UIManager::instance->FindUI(EUITYPE::UISkin), nullptr);
    EXPECT_EQ(Clicks(backend), 2) << "an accepted press clicks; the ignored second one does not";
    // The shop lay on top of the menu and did not replace it, so closing it makes the same menu
    // current again.
    EXPECT_EQ(UIManager::instance->CurrentUI(), Menu());
}

// ---- in-game HUD and loading screen, on their own ----

/// A UI manager and an audio manager in an empty scene, stepped at a fine frame time.
class ScreenWorld {
  public:
    // The backend is made current before the AudioManager is created, so whatever that manager
    // plays is recorded. Both managers live in the harness's scene.
    explicit ScreenWorld(float frameTime) : world(frameTime) {
        engine::AudioBackend::SetCurrent(&backend);
        world.scene().CreateObject("AudioManager")->AddComponent<AudioManager>();
        manager = world.scene().CreateObject("UIManager")->AddComponent<UIManager>();
    }
    ~ScreenWorld() { engine::AudioBackend::SetCurrent(nullptr); }

    template <class T>
    T* Open(EUITYPE type) {
        // Opens the screen and finds it again by type; the result is null if it did not open or is
        // not a T.
        manager->OpenUI(type, nullptr);
        return dynamic_cast<T*>(manager->FindUI(type));
    }

    test::Harness world;
    engine::HeadlessAudioBackend backend;
    UIManager* manager = nullptr;
};

class HudTest : public ::testing::Test {
  protected:
    // Half a millisecond. The fastest count below, 200 coins, waits 0.2 / 200 = 0.001 s between
    // steps, so even there a step spans two frames and its timing can be checked.
    static constexpr float kFrame = 0.0005f;

    // A failed ASSERT returns from the enclosing function, which must therefore be void; that is
    // why the HUD goes into a member and is not returned.
    void OpenHud() {
        hud = screens.Open<UIGame>(EUITYPE::UIGame);
        ASSERT_NE(hud, nullptr);
    }
    void Step(float seconds) { screens.world.StepSeconds(seconds); }
    float PanelY() const { return hud->transSetting->transform().localPosition().y; }
    bool Shown(const engine::Ref<engine::Button>& b) const { return b->sceneObject().activeSelf(); }
    engine::SettingsStore& Store() { return screens.world.settings(); }

    ScreenWorld screens{kFrame};
    UIGame* hud = nullptr;
};

struct CoinCase {
    const char* name;
    bool justAdd;
    int value;
    std::vector<std::pair<int, int>> runs;  // (count, change) of the label's steps, in order
};

TEST_F(HudTest, CoinCounterStepsTheLabelWhileAddStoresTheBalanceAtOnce) {
    // In each row the step is the amount divided by 30 and rounded up, and a smaller last step
    // takes the rest. For 45 that is 22 * 2 + 1, and for -200 it is 28 * -7 - 4. An amount of 150
    // divides evenly into 30 steps of 5.
    const CoinCase cases[] = {
        {"Add 1", false, 1, {{1, 1}}},
        {"Add 45", false, 45, {{22, 2}, {1, 1}}},
        {"Add -200", false, -200, {{28, -7}, {1, -4}}},
        {"JustAdd -150", true, -150, {{30, -5}}},
    };
    Store().SetInt(SettingsKeys::Coin, 1000);
    OpenHud();
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Label and store are noted separately because JustAdd moves only the label. After the
        // last case the label reads 696 while the store still holds 846.
        const int before = std::stoi(hud->txtCoin->text);
        const int storedBefore = Store().GetInt(SettingsKeys::Coin, 0);
        if (c.justAdd) {
            Facade::getInstance().SendNotification(Notifications::JustAdd, c.value);
        } else {
            Facade::getInstance().SendNotification(
                Notifications::AddCoin,
                std::make_shared<CoinData>(engine::Ref<engine::SceneObject>(), c.value));
        }
        EXPECT_EQ(Store().GetInt(SettingsKeys::Coin, 0), storedBefore + (c.justAdd ? 0 : c.value));

        std::vector<int> changes;
        std::vector<double> times;
        int shown = before;
        // Records a change only when the label differs from the last look, together with the time,
        // so frames between two steps leave no entry.
        auto note = [&] {
            int now = std::stoi(hud->txtCoin->text);
            if (now != shown) {
                changes.push_back(now - shown);
                times.push_back(engine::Time::time());
                shown = now;
            }
        };
        // Looks before any frame has run, which shows that the first step happens inside the
        // notification itself.
        note();
        ASSERT_EQ(changes.size(), 1u) << "the first step comes at once";
        // Runs for 0.4 s, well past the slowest count (23 steps of about 4.4 ms for 45), so a step
        // too many would also be caught.
        for (int frame = 0; frame < static_cast<int>(0.4f / kFrame); ++frame) {
            screens.world.Step();
            note();
        }

        std::vector<int> expected;
        for (auto [count, change] : c.runs) {
            // Spreads a run into single steps: {22, 2} becomes twenty-two entries of 2.
            expected.insert(expected.end(), count, change);
        }
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(shown, before + c.value);
        // The wait between steps shrinks as the amount grows: about 4.4 ms for 45 and 1 ms for
        // 200. A step may come up to one frame late, since the label can only change when a frame
        // runs, but it must not come early.
        const float duration = 0.2f / static_cast<float>(std::abs(c.value));
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], duration - 1e-4f) << "step " << i;
            EXPECT_LE(times[i] - times[i - 1], duration + kFrame + 1e-4f) << "step " << i;
        }
    }
}

TEST_F(HudTest, CoinsStopAtTheLargestBalanceAndNeverStoreAWrappedValue) {
    Store().SetInt(SettingsKeys::Coin, INT_MAX - 1);
    OpenHud();
    // INT_MAX - 1 plus 5 would wrap to a negative balance. The second value is added to a balance
    // that is already full, the largest overflow possible with two ints.
    for (int value : {5, INT_MAX}) {
        Facade::getInstance().SendNotification(
            Notifications::AddCoin, std::make_shared<CoinData>(engine::Ref<engine::SceneObject>(), value));
        Step(0.5f);
        EXPECT_EQ(Store().GetInt(SettingsKeys::Coin, 0), INT_MAX);
        EXPECT_EQ(hud->txtCoin->text, std::to_string(INT_MAX));
    }
    // INT_MAX + INT_MIN is -1, so the balance has to stop at 0. INT_MIN also has no positive
    // counterpart in an int, which matters to code that counts by the size of the amount.
    Facade::getInstance().SendNotification(
        Notifications::AddCoin, std::make_shared<CoinData>(engine::Ref<engine::SceneObject>(), INT_MIN));
    Step(0.5f);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt(SettingsKeys::Coin, -1), 0) << "a balance never goes below nothing";
    EXPECT_EQ(hud->txtCoin->text, "0");
}

TEST_F(HudTest, TwoCountsAtOnceEachAddTheirStepsToTheLabel) {
    OpenHud();
    // Both are sent before a frame runs, so the counts overlap. If each wrote its own start plus
    // progress, one would overwrite the other; adding steps gives 30 + 12 = 42.
    for (int value : {30, 12}) {
        Facade::getInstance().SendNotification(
            Notifications::AddCoin, std::make_shared<CoinData>(engine::Ref<engine::SceneObject>(), value));
    }
    Step(0.3f);
    EXPECT_EQ(hud->txtCoin->text, "42");
    EXPECT_EQ(Store().GetInt(SettingsKeys::Coin, 0), 42);
}

TEST_F(HudTest, SettingsPanelSlidesDownAndUpAndIgnoresPressesDuringTheSlide) {
    OpenHud();
    const float up = PanelY();

    hud->btnSetting->Press();
    EXPECT_TRUE(hud->settingPanelShown());
    EXPECT_FALSE(hud->handleAble());
    // Stops partway through the slide, so the next press falls into the time when the panel takes
    // none.
    Step(0.1f);
    hud->btnSetting->Press();
    EXPECT_TRUE(hud->settingPanelShown()) << "a press during the slide is ignored";
    Step(0.25f);
    EXPECT_NEAR(PanelY(), up - 250, 1e-3);
    EXPECT_TRUE(hud->handleAble()) << "the panel takes presses again once it is down";

    hud->btnSetting->Press();
    EXPECT_FALSE(hud->settingPanelShown());
    Step(0.35f);
    EXPECT_NEAR(PanelY(), up, 1e-3);
    EXPECT_TRUE(hud->handleAble());
    // Three presses were made, but the one during the slide was ignored and stayed silent.
    EXPECT_EQ(Clicks(screens.backend), 2);
}

TEST_F(HudTest, SwitchesStoreTheirValueAndShowTheOtherButton) {
    struct SwitchCase {
        const char* key;
        // Pointers to members let one loop check both switches on whichever HUD is open.
        engine::Ref<engine::Button> UIGame::*on;
        engine::Ref<engine::Button> UIGame::*off;
        bool setsVolume;
    };
    const SwitchCase cases[] = {{SettingsKeys::SFX, &UIGame::btnSFX, &UIGame::btnSFXOFF, true},
                                {SettingsKeys::Shake, &UIGame::btnShake, &UIGame::btnShakeOFF, false}};
    OpenHud();
    hud->btnSetting->Press();
    Step(0.35f);
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& on = hud->*c.on;
        const auto& off = hud->*c.off;
        EXPECT_TRUE(Shown(on) && !Shown(off)) << "an absent switch reads as on";

        // Pressing the visible button turns the switch to the other state, so "on" stores off and
        // gives way to its partner.
        on->Press();
        EXPECT_EQ(Store().GetInt(c.key, -1), kSwitchOff);
        EXPECT_TRUE(!Shown(on) && Shown(off));
        if (c.setsVolume) {
            EXPECT_FLOAT_EQ(AudioManager::instance->soundVolume(), 0);
        }
        off->Press();
        EXPECT_EQ(Store().GetInt(c.key, -1), kSwitchOn);
        EXPECT_TRUE(Shown(on) && !Shown(off));
        // Holds for both rows: sound has just been switched back on, and Shake never touched the
        // volume.
        EXPECT_FLOAT_EQ(AudioManager::instance->soundVolume(), 1);
    }
    EXPECT_EQ(Clicks(screens.backend), 5) << "the panel press and four switch presses";

    // Stored off elsewhere: the panel shows it the next time it goes down.
    Store().SetInt(SettingsKeys::SFX, kSwitchOff);
    Store().SetInt(SettingsKeys::Shake, kSwitchOff);
    // The panel is down at this point, so the first press takes it up and only the second brings
    // it down, where the stored values are read again.
    hud->btnSetting->Press();
    Step(0.35f);
    hud->btnSetting->Press();
    Step(0.35f);
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(!Shown(hud->*c.on) && Shown(hud->*c.off));
    }
}

TEST_F(HudTest, RateAndRestoreArePressableOnlyWithANetworkAndRateOpensTheAppUrl) {
    test::ShippedStorePage page(screens.world, "https://games.test/grideater");
    screens.world.platform().SetPurchaseService(true);
    OpenHud();
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "online" : "offline");
        screens.world.platform().SetInternetReachable(reachable);
        hud->btnSetting->Press();  // down: reachability is read here
        Step(0.35f);
        EXPECT_EQ(hud->btnRate->IsInteractable(), reachable);
        EXPECT_EQ(hud->btnRestore->IsInteractable(), reachable);
        // Pressed in both rounds, but offline the button is not interactable. The single address
        // in the list at the end must come from the online round.
        hud->btnRate->Press();
        hud->btnSetting->Press();  // up again
        Step(0.35f);
    }
    EXPECT_EQ(screens.world.platform().openedUrls(),
              (std::vector<std::string>{"https://games.test/grideater"}));
    hud->OpenRestore();
    EXPECT_NE(screens.manager->FindUI(EUITYPE::UIRestore), nullptr);
}

TEST_F(HudTest, WithoutAStorePageOrPurchasesNothingOffersToRateOrRestore) {
    OpenHud();
    // Puts the network in place, so the missing buttons can only be due to the absent store page
    // and purchase service.
    screens.world.platform().SetInternetReachable(true);
    hud->btnSetting->Press();
    Step(0.35f);
    EXPECT_TRUE(Shown(hud->btnSFX) || Shown(hud->btnSFXOFF));
    EXPECT_FALSE(Shown(hud->btnRate)) << "the shipped configuration names no store page";
    EXPECT_FALSE(Shown(hud->btnRestore)) << "no purchase service here";
    // Calls the action past the hidden button: it must refuse by itself too.
    hud->OpenRestore();
    EXPECT_EQ(screens.manager->FindUI(EUITYPE::UIRestore), nullptr) << "nothing claims a restore";

    auto* dialog = screens.Open<UISetting>(EUITYPE::UISetting);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->btnRate->sceneObject().activeSelf());
    EXPECT_TRUE(screens.world.platform().openedUrls().empty());
}

// Takes the lowest of all four corners in world space, so objects with different parents or pivots
// can be compared. The object needs a RectTransform.
float BottomOf(engine::SceneObject& obj) {
    auto corners = obj.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}

TEST(HudPanelTest, TheSettingsPanelEndsUnderItsLastShownButtonWithNoEmptySlot) {
    for (bool storePage : {false, true}) {
        ScreenWorld screens{1.0f / 60};
        // Declared after screens, so the page is taken down before the harness it was given. It is
        // filled in before the HUD opens.
        std::optional<test::ShippedStorePage> page;
        if (storePage) {
            page.emplace(screens.world, "https://games.test/grideater");
        }
        auto* hud = screens.Open<UIGame>(EUITYPE::UIGame);
        ASSERT_NE(hud, nullptr);
        // Changes on a HUD that stays open, so the panel must work out its layout anew on each way
        // down, growing by a row in the second round.
        for (bool purchases : {false, true}) {
            SCOPED_TRACE(std::string(storePage ? "store page" : "no store page") +
                         (purchases ? ", purchases" : ", no purchases"));
            screens.world.platform().SetPurchaseService(purchases);
            hud->btnSetting->Press();  // down: what to offer is decided here
            screens.world.StepSeconds(0.35f);
            std::vector<engine::SceneObject*> shown;
            // Listed from top to bottom. Only one button of each on/off pair is active, so the
            // first two shown are the sound and shake switches whatever else is offered.
            for (engine::Button* b : {hud->btnSFX.get(), hud->btnSFXOFF.get(), hud->btnShake.get(),
                                      hud->btnShakeOFF.get(), hud->btnRestore.get(), hud->btnRate.get()}) {
                if (b->sceneObject().activeSelf()) {
                    shown.push_back(&b->sceneObject());
                }
            }
            // The bools count as 0 or 1: two switches, plus one for the store page and one for
            // purchases, so 2 to 4 buttons.
            ASSERT_EQ(shown.size(), 2u + storePage + purchases);
            // The distance between the two switches, which are there in every case, serves as the
            // measure for one row.
            const float slot = BottomOf(*shown[0]) - BottomOf(*shown[1]);
            ASSERT_GT(slot, 0);
            // Starts at 1 because the first gap defined the slot. With only two buttons shown, the
            // loop has nothing to compare.
            for (size_t i = 1; i + 1 < shown.size(); ++i) {
                EXPECT_NEAR(BottomOf(*shown[i]) - BottomOf(*shown[i + 1]), slot, slot * 0.01f)
                    << "the shown buttons close up";
            }
            float below = BottomOf(*shown.back()) - BottomOf(*hud->transSetting);
            EXPECT_GT(below, 0) << "the panel reaches under its last button";
            EXPECT_LT(below, slot) << "and no further: an empty slot would show";
            hud->btnSetting->Press();
            screens.world.StepSeconds(0.35f);
        }
    }
}

// Counterpart of BottomOf: the highest of the four corners, in the same world space.
float TopOf(engine::SceneObject& obj) {
    auto corners = obj.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}

TEST(SettingsDialogTest, WithoutARateButtonThePanelEndsUnderTheSwitchesAsItDidUnderTheButton) {
    std::vector<float> margins;
    std::vector<float> rowDepths;
    std::vector<float> closeOffsets;
    // The round with the store page comes first on purpose: the first entry of each list becomes
    // the reference for the layout without the button.
    for (bool storePage : {true, false}) {
        SCOPED_TRACE(storePage ? "store page" : "no store page");
        ScreenWorld screens{1.0f / 60};
        std::optional<test::ShippedStorePage> page;
        if (storePage) {
            page.emplace(screens.world, "https://games.test/grideater");
        }
        // Opening twice shows whether the shrinking is applied once per opening or adds up on a
        // panel that was already shortened.
        for (int opening = 0; opening < 2; ++opening) {
            auto* dialog = screens.Open<UISetting>(EUITYPE::UISetting);
            ASSERT_NE(dialog, nullptr);
            screens.world.StepSeconds(0.5f);
            engine::SceneObject& bg = *dialog->Bg;
            // The lowest thing on show: the rate button if there is one, otherwise the last row of
            // switches.
            engine::SceneObject& last = storePage ? dialog->btnRate->sceneObject() : *dialog->lastRow;
            EXPECT_EQ(dialog->btnRate->sceneObject().activeSelf(), storePage);
            EXPECT_EQ(dialog->rateLine->activeSelf(), storePage);
            rowDepths.push_back(TopOf(bg) - TopOf(*dialog->lastRow));
            closeOffsets.push_back(TopOf(dialog->btnClose->sceneObject()) - TopOf(bg));
            margins.push_back(BottomOf(last) - BottomOf(bg));
            screens.manager->CloseUI(EUITYPE::UISetting);
            screens.world.StepSeconds(0.5f);
        }
    }
    // Two configurations with two openings each. A smaller count would mean that a round was left
    // early.
    ASSERT_EQ(margins.size(), 4u);
    EXPECT_GT(margins[0], 0);
    for (float margin : margins) {
        EXPECT_NEAR(margin, margins[0], 1.0f) << "the same room under the last thing shown, every opening";
    }
    for (float depth : rowDepths) {
        EXPECT_NEAR(depth, rowDepths[0], 1.0f) << "the switches keep their place under the top";
    }
    for (float offset : closeOffsets) {
        EXPECT_NEAR(offset, closeOffsets[0], 1.0f) << "the close button keeps its corner";
    }
}

TEST(LoadingScreenTest, LabelCyclesThroughSixDotsEveryTenthOfASecond) {
    ScreenWorld screens(0.01f);
    auto* loading = screens.Open<UILoading>(EUITYPE::UILoading);
    ASSERT_NE(loading, nullptr);
    std::vector<std::string> shown{loading->txtLoading->text};
    std::vector<double> times{engine::Time::time()};
    // Sixteen labels are two full cycles of seven and two more, so the return from six dots to
    // none is seen twice. The time limit inside ends the loop if the label ever stops changing.
    while (shown.size() < 16) {
        screens.world.Step();
        if (loading->txtLoading->text != shown.back()) {
            shown.push_back(loading->txtLoading->text);
            times.push_back(engine::Time::time());
        }
        ASSERT_LT(engine::Time::time(), 3.0f);
    }
    const std::vector<std::string> cycle{"Loading",     "Loading.",     "Loading..",    "Loading...",
                                         "Loading....", "Loading.....", "Loading......"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], cycle[i % cycle.size()]) << "label " << i;
        // Each label is timed from the first and not from the one before, so small delays may not
        // add up. The tolerance is one frame of 0.01 s with a little room for rounding.
        EXPECT_NEAR(times[i] - times[0], 0.1f * static_cast<float>(i), 0.011f) << "label " << i;
    }
}

// The real scene: the board opens the menu, play brings up the HUD with the level label.
TEST(MenuTemplatesSceneTest, PlayOnTheMenuOfTheGameSceneBringsUpTheHud) {
    if (!std::filesystem::exists(test::SourceDir() / "resources" / "Scenes" / "Game.json")) {
        GTEST_SKIP() << "no game scene yet";
    }
    test::Harness world;
    // Loads the scene into a bare harness, so the menu has to come up through the scene's own
    // objects, without help from the GameWorld fixture.
    ASSERT_TRUE(engine::LoadScene(world.scene(), "Scenes/Game"));
    world.Step(2);
    ASSERT_NE(UIManager::instance, nullptr);
    auto* menu = dynamic_cast<UIMainMenu*>(UIManager::instance->FindUI(EUITYPE::UIMainMenu));
    ASSERT_NE(menu, nullptr);
    // The board and the UI are drawn by different cameras, and the main one must be the board's.
    EXPECT_NE(engine::Camera::main(), UIManager::instance->UICamera());
    world.StepSeconds(1.0f);
    menu->btnPlay->Press();
    world.StepSeconds(1.5f);
    EXPECT_EQ(UIManager::instance->FindUI(EUITYPE::UIMainMenu), nullptr);
    auto* hud = dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame));
    ASSERT_NE(hud, nullptr);
    // Nothing was stored beforehand, so the HUD has to start at level 1 with no coins.
    EXPECT_EQ(hud->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(hud->txtCoin->text, "0");
    EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
}

}  // namespace

// The skin catalogue: first run, later runs, affordability, ownership and saving.
// CTest runs each case in its own process, so each starts with a manager not yet created.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ServicesTestSupport.h"
#include "services/SkinManager.h"

namespace {

// Skin 2 costs nothing but is still locked, so it can be had with zero coins; skins 1 and 3 set
// the thresholds at 100 and 300.
constexpr const char* kCatalogue = R"({"GridData":[
  {"skinId":0,"coin":0,"isUnlock":true},
  {"skinId":1,"coin":100,"isUnlock":false},
  {"skinId":2,"coin":0,"isUnlock":false},
  {"skinId":3,"coin":300,"isUnlock":false}]})";

// The fallback text makes a key that was never stored differ from one stored empty.
std::string StoredSkins(test::Harness& h) {
    return h.settings().GetString("SkinData", "(absent)");
}

TEST(SkinManagerTest, TheFirstRunStoresTheShippedCatalogueInFileOrder) {
    services_test::OwnShippedData world;
    // The catalogue has to be in place before Instance() is first called, because the manager
    // loads its list when it is created.
    world.Ship("SkinData.json", kCatalogue);
    auto& skins = SkinManager::Instance().GetAllSkin();
    ASSERT_EQ(skins.size(), 4u);
    EXPECT_EQ(skins[1]->skinId, 1);
    EXPECT_EQ(skins[1]->coin, 100);
    EXPECT_TRUE(skins[0]->isUnlock);
    // The whole text is compared, which fixes the order of the skins and of the fields as well as
    // the compact form without spaces.
    EXPECT_EQ(
        StoredSkins(world.harness()),
        R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},{"skinId":1,"coin":100,"isUnlock":false},)"
        R"({"skinId":2,"coin":0,"isUnlock":false},{"skinId":3,"coin":300,"isUnlock":false}]})");
}

TEST(SkinManagerTest, LaterRunsIgnoreTheShippedCatalogue) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    // Skin 5 is not in the shipped catalogue, so finding it proves that the list came from the
    // settings. The stored text must also come through the load unchanged.
    const std::string stored =
        R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},{"skinId":5,"coin":7,"isUnlock":true}]})";
    world.harness().settings().SetString("SkinData", stored);
    auto& skins = SkinManager::Instance().GetAllSkin();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[1]->skinId, 5);
    EXPECT_EQ(StoredSkins(world.harness()), stored);
}

TEST(SkinManagerTest, CheckCanUnlockNewSkinCountsOnlyAffordableSkinsNotOwned) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    SkinManager& manager = SkinManager::Instance();
    const struct {
        int coins;
        bool expected;
    } freeSkinLocked[] = {{0, true}, {99, true}, {100, true}};
    // The free locked skin 2 makes the answer true at any balance, which hides the prices of the
    // others until it is owned.
    for (const auto& c : freeSkinLocked) {
        world.harness().settings().SetInt("Coin", c.coins);
        EXPECT_EQ(manager.CheckCanUnlockNewSkin(), c.expected) << c.coins;
    }
    // LockSkin, despite its name, sets isUnlock to true.
    manager.LockSkin(2);  // the only free skin not owned is owned now
    const struct {
        int coins;
        bool expected;
    } afterwards[] = {{0, false}, {99, false}, {100, true}, {299, true}};
    for (const auto& c : afterwards) {
        world.harness().settings().SetInt("Coin", c.coins);
        EXPECT_EQ(manager.CheckCanUnlockNewSkin(), c.expected) << c.coins;
    }
    manager.LockSkin(1);
    manager.LockSkin(3);
    // Coins no longer matter once no locked skin remains, not even at zero.
    for (int coins : {0, 300, 1000000}) {
        world.harness().settings().SetInt("Coin", coins);
        EXPECT_FALSE(manager.CheckCanUnlockNewSkin()) << "everything owned, " << coins << " coins";
    }
}

TEST(SkinManagerTest, LockSkinUnlocksAndSavesOnlyWhenTheIdExists) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    SkinManager& manager = SkinManager::Instance();
    auto& store = world.harness().settings();

    manager.LockSkin(3);
    EXPECT_TRUE(manager.GetSkinData(3)->isUnlock);
    EXPECT_NE(StoredSkins(world.harness()).find(R"({"skinId":3,"coin":300,"isUnlock":true})"),
              std::string::npos);

    // Overwriting the stored list with a marker exposes any save: the marker survives the unknown
    // id and is replaced when an owned skin is unlocked again.
    store.SetString("SkinData", "marker");
    manager.LockSkin(42);
    EXPECT_EQ(StoredSkins(world.harness()), "marker") << "an unknown id saves nothing";
    manager.LockSkin(0);
    EXPECT_NE(StoredSkins(world.harness()), "marker") << "an owned skin still saves";
    EXPECT_TRUE(manager.GetSkinData(0)->isUnlock);
}

TEST(SkinManagerTest, UpdateSkinDataPutsTheCallersRecordInTheSlotAndSaves) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    SkinManager& manager = SkinManager::Instance();
    auto replacement = std::make_shared<SkinData>(1, 80, true);
    manager.UpdateSkinData(replacement);
    // Both checks compare pointers: the manager keeps the caller's own object, so later changes
    // the caller makes to it show in the list.
    EXPECT_EQ(manager.GetAllSkin()[1], replacement);
    EXPECT_EQ(manager.GetSkinData(1), replacement);
    EXPECT_NE(StoredSkins(world.harness()).find(R"({"skinId":1,"coin":80,"isUnlock":true})"),
              std::string::npos);

    world.harness().settings().SetString("SkinData", "marker");
    // An id that matches no slot is dropped: nothing is appended and nothing is saved.
    manager.UpdateSkinData(std::make_shared<SkinData>(42, 1, true));
    EXPECT_EQ(manager.GetAllSkin().size(), 4u);
    EXPECT_EQ(StoredSkins(world.harness()), "marker");
}

TEST(SkinManagerTest, AnUnknownIdGivesAFreshLockedRecordOutsideTheList) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    // The lookup never returns null. An unknown id yields a new default record, and changing it
    // does not touch the manager's list.
    auto skin = SkinManager::Instance().GetSkinData(42);
    EXPECT_EQ(*skin, SkinData());
    skin->isUnlock = true;
    EXPECT_FALSE(SkinManager::Instance().GetSkinData(0) == skin);
}

TEST(SkinManagerTest, WithDuplicateIdsOnlyTheFirstIsEverFound) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},
        {"skinId":4,"coin":10,"isUnlock":false},{"skinId":4,"coin":20,"isUnlock":false}]})");
    SkinManager& manager = SkinManager::Instance();
    auto& skins = manager.GetAllSkin();
    // Lookup, unlocking and replacing all stop at the first record with the id, so the second skin
    // 4 keeps its lock and its price of 20 throughout.
    EXPECT_EQ(manager.GetSkinData(4), skins[1]);
    manager.LockSkin(4);
    EXPECT_TRUE(skins[1]->isUnlock);
    EXPECT_FALSE(skins[2]->isUnlock);
    manager.UpdateSkinData(std::make_shared<SkinData>(4, 99, true));
    EXPECT_EQ(skins[1]->coin, 99);
    EXPECT_EQ(skins[2]->coin, 20);
}

TEST(SkinManagerTest, ASortedListIsSavedInItsNewOrderAndLookupsStillWork) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":false},
        {"skinId":1,"coin":5,"isUnlock":true}]})");
    SkinManager& manager = SkinManager::Instance();
    auto& skins = manager.GetAllSkin();
    // GetAllSkin hands out the manager's own list by reference, so sorting here reorders what gets
    // saved. Owned skins come first, which turns 0, 1 into 1, 0.
    std::stable_sort(skins.begin(), skins.end(),
                     [](auto& a, auto& b) { return a->isUnlock && !b->isUnlock; });
    // Skin 0 now stands at position 1, so it is found by its id and not by its index.
    manager.LockSkin(0);
    EXPECT_EQ(
        StoredSkins(world.harness()),
        R"({"GridData":[{"skinId":1,"coin":5,"isUnlock":true},{"skinId":0,"coin":0,"isUnlock":true}]})");
    EXPECT_EQ(manager.GetSkinData(1)->coin, 5);
}

TEST(SkinManagerTest, ADamagedStoredListIsKeptAsideAndTheShippedCatalogueTakesOver) {
    // The damage ranges from text cut short, through an id of the wrong type, to text that is not
    // JSON. An empty list counts as damaged too, since it would leave no skin at all.
    const char* damaged[] = {"{\"GridData\":[{\"skinId\":", R"({"GridData":[{"skinId":"one"}]})",
                             R"({"GridData":[]})", "not json"};
    for (const char* stored : damaged) {
        SCOPED_TRACE(stored);
        services_test::OwnShippedData world;
        world.Ship("SkinData.json", kCatalogue);
        world.harness().settings().SetString("SkinData", stored);
        // The loop stays in one process, where the manager outlives each world, so Init has to
        // load it again from the new settings.
        SkinManager::Init();
        EXPECT_EQ(SkinManager::Instance().GetAllSkin().size(), 4u);
        EXPECT_EQ(world.harness().settings().GetString("SkinData.damaged"), stored);
        EXPECT_NE(StoredSkins(world.harness()).find(R"({"skinId":3,"coin":300,"isUnlock":false})"),
                  std::string::npos);
        auto errors = world.harness().log().Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"SkinData\""), std::string::npos) << errors[0];
    }
}

TEST(SkinManagerTest, AStoredNegativePriceIsRefusedAndTheRestOfTheListKept) {
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    const std::string stored =
        R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},)"
        R"({"skinId":1,"coin":-50,"isUnlock":true},{"skinId":3,"coin":300,"isUnlock":true},)"
        R"({"skinId":9,"coin":-1,"isUnlock":false}]})";
    world.harness().settings().SetString("SkinData", stored);
    SkinManager::Init();

    auto& skins = SkinManager::Instance().GetAllSkin();
    // Of the four stored skins only 9 is lost: its price is negative and the catalogue has none to
    // replace it. Skin 1 takes the catalogue's 100 in place of -50 and stays owned.
    ASSERT_EQ(skins.size(), 3u) << "a skin the catalogue does not price is left out";
    EXPECT_EQ(*skins[1], SkinData(1, 100, true)) << "the catalogue's price, the player's ownership";
    EXPECT_EQ(*skins[2], SkinData(3, 300, true));
    EXPECT_EQ(world.harness().settings().GetString("SkinData.damaged"), stored);
    // The repaired list replaces the stored one, while the original text is kept under the damaged
    // key.
    EXPECT_EQ(StoredSkins(world.harness()),
              R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},{"skinId":1,"coin":100,"isUnlock":true},)"
              R"({"skinId":3,"coin":300,"isUnlock":true}]})");
    auto errors = world.harness().log().Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("skin 1 has the negative price -50"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("skin 9 has the negative price -1"), std::string::npos) << errors[1];
}

TEST(SkinManagerTest, EveryDamagedStoredListIsKeptUnderAKeyOfItsOwn) {
    // One world serves all three rounds so that the earlier copies are still there. The first
    // takes the plain key, and later ones count up from -1 instead of overwriting it.
    services_test::OwnShippedData world;
    world.Ship("SkinData.json", kCatalogue);
    auto& settings = world.harness().settings();
    const char* damaged[] = {"first damage", "second damage", "third damage"};
    for (const char* stored : damaged) {
        settings.SetString("SkinData", stored);
        SkinManager::Init();
    }
    EXPECT_EQ(settings.GetString("SkinData.damaged"), "first damage");
    EXPECT_EQ(settings.GetString("SkinData.damaged-1"), "second damage");
    EXPECT_EQ(settings.GetString("SkinData.damaged-2"), "third damage");
    EXPECT_TRUE(world.harness().log().Contains("\"SkinData.damaged-2\""));
}

TEST(SkinManagerTest, AnUnreadableCatalogueOffersTheFreeSkinAloneAndStoresNothing) {
    // The null entry stands for a catalogue that was never shipped; the others are cut short and
    // empty.
    const char* shipped[] = {nullptr, "{\"GridData\":[", R"({"GridData":[]})"};
    for (const char* text : shipped) {
        SCOPED_TRACE(text ? text : "(no file)");
        services_test::OwnShippedData world;
        if (text != nullptr) {
            world.Ship("SkinData.json", text);
        }
        SkinManager::Init();
        auto& skins = SkinManager::Instance().GetAllSkin();
        ASSERT_EQ(skins.size(), 1u);
        EXPECT_EQ(*skins[0], SkinData(0, 0, true));
        // Storing the fallback would make it permanent, because a stored list takes precedence
        // over the shipped catalogue in later runs.
        EXPECT_FALSE(world.harness().settings().HasKey("SkinData"));
        EXPECT_TRUE(world.harness().log().Contains("SkinData.json"));
    }
}

}  // namespace

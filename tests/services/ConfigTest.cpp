// The app configuration file and its lookups.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/platform/Platform.h"
#include "services/Config.h"
#include "services/IDConfig.h"
#include "services/PurchaseType.h"
#include "services/ZentikUtil.h"

namespace {

using zentik::IDConfig;
using zentik::ZentikUtil;

// Repeated names carry different values, so a lookup shows which entry it took. The fields "Extra"
// and "unknown" have no place in the configuration and must be passed over without an error in the
// log.
constexpr const char* kDuplicates = R"({
  "toggle": [{"name": "ads", "on": true}, {"name": "ads", "on": false}, {"name": "push", "on": true}],
  "kv": [{"key": "AppUrl", "value": "https://example.com/first"},
         {"key": "AppUrl", "value": "https://example.com/second"}],
  "iap": [{"Key": "coins", "ID": "a", "Name": "Coins", "Type": "Consumable", "Price": 0.99, "Currency": "USD"},
          {"Key": "coins", "ID": "b", "Name": "More coins", "Type": "Consumable", "Price": 1.99,
           "Currency": "EUR", "Extra": "ignored"}],
  "push": [{"Name": "daily", "Toggle": true, "Type": "t", "Date": "d", "Text": "Come back!"}],
  "unknown": 1
})";

TEST(ConfigTest, LookupsTakeTheLastMatchAndCompareLetterCase) {
    services_test::OwnShippedData world;
    // The file has to be in place before Create reads it.
    world.Ship("IDConfig.json", kDuplicates);
    auto config = IDConfig::Create("IDConfig.json");

    EXPECT_EQ(config->GetValue("AppUrl"), "https://example.com/second");
    // A key that differs only in case counts as absent, and an absent key gives an empty string,
    // not an error.
    EXPECT_EQ(config->GetValue("appurl"), "");
    EXPECT_EQ(config->GetValue("APPURL"), "");
    // The two "ads" entries are true and then false, so false shows that the later one won. "push"
    // is true, which rules out a lookup that answers false for every name.
    EXPECT_FALSE(config->GetToggle("ads"));
    EXPECT_TRUE(config->GetToggle("push"));
    EXPECT_FALSE(config->GetToggle("Push"));

    auto item = config->GetPurchaseItem("coins");
    // Stops the test here when nothing was found, since the next lines read through the optional.
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->ID, "b");
    EXPECT_FLOAT_EQ(item->Price, 1.99f);
    EXPECT_EQ(item->Currency, "EUR");
    EXPECT_EQ(item->Type, zentik::PurchaseType::Consumable);
    EXPECT_FALSE(config->GetPurchaseItem("Coins").has_value());
    ASSERT_EQ(config->push.size(), 1u);
    EXPECT_EQ(config->push[0].Text, "Come back!");
    EXPECT_TRUE(config->push[0].Toggle);
    EXPECT_FALSE(world.harness().log().HasErrors());
}

TEST(ConfigTest, AFileWithOnlyKvHasEmptyOtherListsThatFindNothing) {
    services_test::OwnShippedData world;
    world.Ship("IDConfig.json", R"({"kv": [{"key": "AppUrl", "value": "https://example.com/a"}]})");
    auto config = IDConfig::Create("IDConfig.json");
    EXPECT_TRUE(config->toggle.empty());
    EXPECT_TRUE(config->iap.empty());
    EXPECT_TRUE(config->push.empty());
    // Each kind of lookup has its own answer for nothing found: false for a switch, no value for a
    // purchase item and an empty string for a key.
    EXPECT_FALSE(config->GetToggle("anything"));
    EXPECT_FALSE(config->GetPurchaseItem("anything").has_value());
    EXPECT_EQ(config->GetValue("AppUrl"), "https://example.com/a");
}

TEST(ConfigTest, AMissingOrBrokenFileGivesAnEmptyConfigurationLoggedOnce) {
    // Both failures must end in the same empty configuration and differ only in the logged text.
    // The broken case is cut off in the middle of an entry, so even the key that was already
    // complete must not survive.
    const struct {
        const char* name;
        const char* text;  // null: no file at all
        const char* logged;
    } cases[] = {
        {"missing", nullptr, "error : "},
        {"broken", R"({"kv": [{"key": "AppUrl", "value": )", "cannot read "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case gives it its own log and shipped folder, so the count of one
        // error below belongs to this case alone.
        services_test::OwnShippedData world;
        if (c.text != nullptr) {
            world.Ship("IDConfig.json", c.text);
        }
        // A fresh cache key per case: the configuration cache lives as long as the process.
        std::string key = std::string("IDConfig-") + c.name;
        auto config = ZentikUtil::Instance().GetConfig<IDConfig>("IDConfig.json", key);
        // The second request must return the same object and log nothing more, which means a
        // failed load is cached just like a good one.
        auto again = ZentikUtil::Instance().GetConfig<IDConfig>("IDConfig.json", key);
        EXPECT_EQ(config, again);
        EXPECT_TRUE(config->kv.empty());
        EXPECT_EQ(config->GetValue("AppUrl"), "");
        auto errors = world.harness().log().Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        // The message has to hold the full path, so that a reader of the log can tell which file
        // failed.
        EXPECT_NE(errors[0].find((world.shippedDir() / "IDConfig.json").string()), std::string::npos)
            << errors[0];
    }
}

TEST(ConfigTest, MistypedFieldsAreLoggedWithTheirPathsAndEverythingElseIsRead) {
    services_test::OwnShippedData world;
    // One wrong type in each of the four lists: text for a switch, a number for a key, text for a
    // price and an object where a list belongs. The valid neighbours show that a bad field does
    // not discard the rest.
    world.Ship("IDConfig.json", R"({
      "toggle": [{"name": "ads", "on": "yes"}, {"name": "push", "on": true}],
      "kv": [{"key": "AppUrl", "value": "https://example.com/a"}, {"key": 7, "value": "x"}],
      "iap": [{"Key": "coins", "ID": "a", "Price": "cheap", "Currency": "USD"}],
      "push": {"Name": "not a list"}
    })");
    auto config = IDConfig::Create("IDConfig.json");

    EXPECT_EQ(config->GetValue("AppUrl"), "https://example.com/a");
    EXPECT_TRUE(config->GetToggle("push"));
    EXPECT_FALSE(config->GetToggle("ads")) << "an unreadable switch keeps its default";
    auto item = config->GetPurchaseItem("coins");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->Currency, "USD");
    // The price keeps its default of 0 while the currency of the same entry is still read.
    EXPECT_EQ(item->Price, 0);
    EXPECT_TRUE(config->push.empty());

    auto errors = world.harness().log().Messages(engine::LogLevel::Error);
    // Expected in the order in which the fields stand in the file. Indexes count from 0, so kv[1]
    // is the second entry.
    const char* paths[] = {"toggle[0].on: expected true or false", "kv[1].key: expected a string",
                           "iap[0].Price: expected a number", "push: expected an array"};
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(errors.size(), std::size(paths));
    for (size_t i = 0; i < std::size(paths); ++i) {
        EXPECT_NE(errors[i].find(paths[i]), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("IDConfig.json"), std::string::npos) << errors[i];
    }
}

TEST(ConfigTest, TheSameCacheKeyKeepsTheFirstPathsRecord) {
    services_test::OwnShippedData world;
    world.Ship("a.json", R"({"kv": [{"key": "k", "value": "from a"}]})");
    world.Ship("b.json", R"({"kv": [{"key": "k", "value": "from b"}]})");
    // The cache outlives this test, so the key "shared" must not be used by another test in the
    // same process, or that test's record would come back here.
    auto first = ZentikUtil::Instance().GetConfig<IDConfig>("a.json", "shared");
    auto second = ZentikUtil::Instance().GetConfig<IDConfig>("b.json", "shared");
    // The key alone decides: b.json is shipped and valid, yet its value never shows.
    EXPECT_EQ(second->GetValue("k"), "from a");
    EXPECT_EQ(first, second);
}

TEST(ConfigTest, TheShippedConfigurationNamesNoPlaceholderStorePage) {
    // The plain harness is used here instead of a shipped folder filled by the test, because the
    // configuration under test is the game's own.
    test::Harness h;
    // Until the game has a real store page, none is shipped (and nothing offers to rate it).
    std::string url = zentik::Config::ID().GetValue("AppUrl");
    EXPECT_TRUE(url.empty()) << url;
    // Compares addresses, not contents: the shortcut and the cached lookup must share one object
    // under the key "IDConfig".
    EXPECT_EQ(&zentik::Config::ID(),
              ZentikUtil::Instance().GetConfig<IDConfig>("IDConfig.json", "IDConfig").get());
    EXPECT_FALSE(h.log().HasErrors());
}

TEST(ConfigTest, PathsInfoNamesBothFolders) {
    test::Harness h;
    std::string info = ZentikUtil::Instance().GetPathsInfo();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix. What follows "dataPath: " is left open, apart from the
    // closing space.
    EXPECT_EQ(info.rfind("streamingAssetsPath: " + h.platform().streamingAssetsPath().string() +
                             " persistentDataPath: " + h.dataDir().string() + " dataPath: ",
                         0),
              0u)
        << info;
    EXPECT_EQ(info.back(), ' ');
}

}  // namespace

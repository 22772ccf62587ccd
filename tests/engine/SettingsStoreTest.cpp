#include <gtest/gtest.h>

#include "engine/data/SettingsStore.h"
#include "support/Harness.h"

namespace {

TEST(SettingsStoreTest, ValuesSurviveAReopenOfTheStore) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    {
        auto store = engine::SettingsStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("Coin", 250);
        store->SetString("Level", "7");
        store->SetString("Name", "关卡");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    auto store = engine::SettingsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coin", 0), 250);
    EXPECT_EQ(store->GetString("Level", "1"), "7");
    EXPECT_EQ(store->GetString("Name"), "关卡");
    EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(SettingsStoreTest, AbsentOrOtherKindReadsTheCallersDefault) {
    auto store = engine::SettingsStore::InMemory();
    EXPECT_EQ(store->GetInt("SFX", 1), 1);
    EXPECT_EQ(store->GetString("Level", "1"), "1");
    store->SetString("Level", "3");
    EXPECT_EQ(store->GetInt("Level", 5), 5);
    store->SetInt("Level", 4);
    EXPECT_EQ(store->GetInt("Level", 5), 4) << "a write replaces the entry whatever its kind";
    EXPECT_TRUE(store->HasKey("Level"));
}

TEST(SettingsStoreTest, UnopenableFileIsAClearError) {
    engine::LogCapture log;
    test::TempDir dir;
    auto store = engine::SettingsStore::Open(dir.path());  // a folder, not a file
    EXPECT_FALSE(store);
    EXPECT_TRUE(log.Contains(dir.path().string()));
}

}  // namespace

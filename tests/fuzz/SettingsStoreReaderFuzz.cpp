/*
 * Feeds fuzz input to the settings store in two ways, chosen by the first byte: an even value
 * opens the rest as a database file, an odd one stores it as the skin list that SkinManager::Init
 * loads. An empty input does nothing.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "engine/core/Log.h"
#include "engine/data/SettingsStore.h"
#include "services/SkinManager.h"

namespace fuzz {

namespace {

void OpenAsStoreFile(const FuzzWorld& world, const std::string& bytes) {
    auto file = world.dataDir() / "settings.db";
    FuzzWorld::Write(file, bytes);
    auto store = engine::SettingsStore::Open(file);
    (void)store->GetString("Level");
    (void)store->GetInt("Coin");
    store->SetInt("Coin", store->GetInt("Coin") + 1);
    store->DeleteKey("SkinData");
    // Releases the store before Clear deletes its file.
    store.reset();
    world.Clear();
}

void ReadAsStoredSkinList(const std::string& text) {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // This store lasts for the whole process, so keys from the previous input must go first.
    store.DeleteAll();
    store.SetString("SkinData", text);
    SkinManager::Init();
}

}  // namespace

// The first byte chooses what the rest is: a whole settings.db, or the stored skin list in one.
void SettingsStoreReader(const uint8_t* data, size_t size) {
    const FuzzWorld& world = FuzzWorld::Get();
    engine::LogCapture log;
    if (size == 0) {
        return;
    }
    std::string rest = FuzzWorld::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        OpenAsStoreFile(world, rest);
    } else {
        ReadAsStoredSkinList(rest);
    }
}

}  // namespace fuzz

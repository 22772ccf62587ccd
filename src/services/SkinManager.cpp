/*
 * Keeps the list of skins with their prices and ownership, and stores it as text in the settings.
 * The first Instance call loads the stored list if it is usable, otherwise the shipped catalogue.
 * Lookups hand out shared pointers into the list, so a caller's edit shows at once but lasts only
 * after a save; LockSkin and UpdateSkinData save by themselves.
 */
#include "services/SkinManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/SettingsStore.h"
#include "framework/GameConstants.h"
#include "framework/Singletons.h"
#include "level/Serialization.h"
#include "services/ZentikUtil.h"

SkinManager& SkinManager::Instance() {
    if (_instance == nullptr) {
        _instance = new SkinManager();
        // Clearing skinDatas along with the instance makes the next Instance call load the list
        // afresh.
        zentik::framework::Singletons::Adopt([] {
            delete _instance;
            _instance = nullptr;
            skinDatas.clear();
        });
        Init();
    }
    return *_instance;
}

void SkinManager::Init() {
    if (!TakeStoredList()) {
        TakeShippedList();
    }
}

bool SkinManager::TakeStoredList() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    if (!store.HasKey(zentik::framework::SettingsKeys::SkinData)) {
        return false;
    }
    std::string stored = store.GetString(zentik::framework::SettingsKeys::SkinData);
    Serialization<::SkinData> wrapper;
    std::string error;
    if (!Serialization<::SkinData>::FromText(stored, wrapper, error)) {
        // Fall through to the shipped catalogue below.
    } else if (wrapper.ToList().empty()) {
        error = "it holds no skin";
    } else {
        std::vector<::SkinData> skins = wrapper.ToList();
        if (RefuseNegativePrices(skins)) {
            // The copy must come before StoreList, which overwrites the key that held the original
            // text.
            KeepAside(store, stored);
            skinDatas = Shared(skins);
            StoreList();
        } else {
            skinDatas = Shared(skins);
        }
        return true;
    }
    std::string kept = KeepAside(store, stored);
    engine::Log::Error("stored skin list \"SkinData\" is damaged (" + error + "); kept as \"" + kept +
                       "\", the shipped catalogue is used");
    return false;
}

std::string SkinManager::KeepAside(engine::SettingsStore& store, const std::string& stored) {
    std::string kept = FreeDamagedKey(store);
    store.SetString(kept, stored);
    return kept;
}

// Returns true if an entry was repriced or dropped. A stored price of -50 with a catalogue price
// of 200 becomes 200; without a usable catalogue price the skin is removed from skins.
bool SkinManager::RefuseNegativePrices(std::vector<::SkinData>& skins) {
    // Buying a skin of negative price would pay the player: such a price is never taken.
    bool refused = false;
    std::optional<std::vector<::SkinData>> shipped;
    std::erase_if(skins, [&](::SkinData& skin) {
        if (skin.coin >= 0) {
            return false;
        }
        refused = true;
        // The catalogue is read at the first negative price and reused for the rest, so a list
        // without one costs no read.
        if (!shipped) {
            shipped = zentik::ZentikUtil::Instance()
                          .ReadFromStreamAssets<Serialization<::SkinData>>(kSkinCatalogueFile)
                          .ToList();
        }
        std::string refusal = "stored skin list \"SkinData\": skin " + std::to_string(skin.skinId) +
                              " has the negative price " + std::to_string(skin.coin) + "; ";
        auto priced = std::find_if(shipped->begin(), shipped->end(), [&](const ::SkinData& offer) {
            return offer.skinId == skin.skinId && offer.coin >= 0;
        });
        if (priced == shipped->end()) {
            engine::Log::Error(refusal + "the skin is left out, as " + kSkinCatalogueFile +
                               " does not price it");
            return true;
        }
        engine::Log::Error(refusal + "the price " + std::to_string(priced->coin) + " of " +
                           kSkinCatalogueFile + " is used");
        skin.coin = priced->coin;
        return false;
    });
    return refused;
}

// Earlier copies are kept: with the plain key and "-1" taken, the result ends in "-2".
std::string SkinManager::FreeDamagedKey(const engine::SettingsStore& store) {
    std::string key = kDamagedSkinDataKey;
    for (int n = 1; store.HasKey(key); ++n) {
        key = std::string(kDamagedSkinDataKey) + "-" + std::to_string(n);
    }
    return key;
}

void SkinManager::TakeShippedList() {
    auto shipped =
        zentik::ZentikUtil::Instance().ReadFromStreamAssets<Serialization<::SkinData>>(kSkinCatalogueFile);
    if (shipped.ToList().empty()) {
        engine::Log::Error(std::string(kSkinCatalogueFile) +
                           " has no skins; only the free skin 0 is offered until it is repaired");
        // This one-skin list is not stored, so the next load tries the catalogue again.
        skinDatas = Shared({::SkinData(0, 0, true)});
        return;
    }
    skinDatas = Shared(shipped.ToList());
    StoreList();
}

SkinManager::SkinList SkinManager::Shared(const std::vector<::SkinData>& skins) {
    SkinList list;
    list.reserve(skins.size());
    for (const auto& skin : skins) {
        list.push_back(std::make_shared<::SkinData>(skin));
    }
    return list;
}

std::shared_ptr<SkinData> SkinManager::GetSkinData(int skinId) {
    for (const auto& skin : skinDatas) {
        if (skin->skinId == skinId) {
            return skin;
        }
    }
    // An unknown id yields a default skin outside the list, with id 0, price 0 and not owned;
    // edits to it do not reach the list.
    return std::make_shared<::SkinData>();
}

SkinManager::SkinList& SkinManager::GetAllSkin() {
    return skinDatas;
}

bool SkinManager::CheckCanUnlockNewSkin() {
    int balance = engine::SettingsStore::Current().GetInt(zentik::framework::SettingsKeys::Coin,
                                                          zentik::framework::SettingsDefaults::Coin);
    for (const auto& skin : skinDatas) {
        // A price equal to the balance counts: with 500 coins, an unowned skin at 500 gives true.
        if (skin->coin <= balance && !skin->isUnlock) {
            return true;
        }
    }
    return false;
}

// Marks the skin as owned and saves at once; an unknown id changes and writes nothing.
void SkinManager::LockSkin(int skinId) {
    for (auto& skin : skinDatas) {
        if (skin->skinId == skinId) {
            skin->isUnlock = true;
            Save();
            return;
        }
    }
}

void SkinManager::UpdateSkinData(std::shared_ptr<::SkinData> skinData) {
    if (!skinData) {
        return;
    }
    for (auto& skin : skinDatas) {
        if (skin->skinId == skinData->skinId) {
            // The caller's object becomes the list entry, so pointers to the previous object no
            // longer reach the list. The move empties skinData, which the loop condition would
            // read again, hence the return below.
            skin = std::move(skinData);
            Save();
            return;
        }
    }
}

void SkinManager::Save() {
    StoreList();
}

// Writes the whole list as plain values. Each pointer is dereferenced, so skinDatas must hold no
// null.
void SkinManager::StoreList() {
    std::vector<::SkinData> skins;
    skins.reserve(skinDatas.size());
    for (const auto& skin : skinDatas) {
        skins.push_back(*skin);
    }
    engine::SettingsStore::Current().SetString(zentik::framework::SettingsKeys::SkinData,
                                               Serialization<::SkinData>(std::move(skins)).ToText());
}

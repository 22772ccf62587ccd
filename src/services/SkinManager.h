#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/SkinData.h"

namespace engine {
class SettingsStore;
}

/// The skins of the eater with their prices and ownership. The first run copies the shipped catalogue
/// "SkinData.json" into the settings string "SkinData"; from then on the stored list is the only truth
/// and every change rewrites it whole.
///
/// Damaged data never empties the shop:
/// - a stored "SkinData" that does not parse (or holds no skin) is logged as an error, kept under the
///   settings key "SkinData.damaged" (or "SkinData.damaged-N" when that is taken), and replaced by the
///   shipped catalogue, stored at once as on a first run;
/// - a shipped catalogue that cannot be read or holds no skin is logged as an error and the list becomes the
///   free skin 0 alone, owned; it is not stored, so a repaired catalogue is taken up on the next run.
///
/// Records are shared: the list hands out its own objects, so a caller that changes a record it got here
/// changes the list (the next save writes it).
class SkinManager {
  public:
    using SkinList = std::vector<std::shared_ptr<SkinData>>;

    /// Created on first access, which runs Init; destroyed with the game's other singletons
    /// (framework::Singletons), after which the next access reads the catalogues afresh.
    static SkinManager& Instance();
    static void Init();

    /// The first record with that id, or a new locked record with id 0 that is not in the list.
    std::shared_ptr<SkinData> GetSkinData(int skinId);
    /// The live list itself; callers may reorder it and the next save keeps their order.
    SkinList& GetAllSkin();
    /// Whether some skin not owned costs no more than the coin balance.
    bool CheckCanUnlockNewSkin();
    /// Marks the first skin with that id as owned and saves (despite the name, it unlocks).
    void LockSkin(int skinId);
    /// Puts the record in the slot of the first skin with its id and saves.
    void UpdateSkinData(std::shared_ptr<SkinData> skinData);
    void Save();

    static constexpr const char* kSkinCatalogueFile = "SkinData.json";
    static constexpr const char* kDamagedSkinDataKey = "SkinData.damaged";

  private:
    SkinManager() = default;

    static bool TakeStoredList();
    /// A stored skin priced below zero takes the shipped catalogue's price, or is left out when the
    /// catalogue has none; each is logged. True when any was refused.
    static bool RefuseNegativePrices(std::vector<::SkinData>& skins);
    /// Stores the text under the first free damaged-copy key and returns that key.
    static std::string KeepAside(engine::SettingsStore& store, const std::string& stored);
    static void TakeShippedList();
    static void StoreList();
    static std::string FreeDamagedKey(const engine::SettingsStore& store);
    static SkinList Shared(const std::vector<SkinData>& skins);

    static inline SkinManager* _instance = nullptr;
    static inline SkinList skinDatas;
};

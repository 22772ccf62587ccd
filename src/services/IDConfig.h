#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/KV.h"
#include "services/PurchaseItem.h"
#include "services/PushItem.h"
#include "services/Toggle.h"

namespace zentik {

/// The app configuration file: switches, texts, products and push messages. A list absent from the
/// file is empty. Lookups compare keys exactly (letter case counts) and the last match in the file wins.
struct IDConfig {
    std::vector<zentik::Toggle> toggle;
    std::vector<KV> kv;
    std::vector<PurchaseItem> iap;
    std::vector<PushItem> push;

    /// Parsed once and cached under "IDConfig" by ZentikUtil.GetConfig. A file that is missing or does
    /// not parse gives the empty configuration (the reader logs it once, since the record is cached).
    static std::shared_ptr<IDConfig> Create(const std::string& jsonFileName);

    /// The value of the last "kv" entry with that key; "" when there is none.
    std::string GetValue(const std::string& key) const;
    /// The "on" of the last "toggle" entry with that name; false when there is none.
    bool GetToggle(const std::string& name) const;
    /// The last "iap" entry with that Key; empty when there is none.
    std::optional<PurchaseItem> GetPurchaseItem(const std::string& productKey) const;

    template <class F>
    void Reflect(F& f) {
        f("toggle", toggle)("kv", kv)("iap", iap)("push", push);
    }
};

}  // namespace zentik

/*
 * Fetches the app configuration through ZentikUtil and answers lookups by scanning its lists from
 * front to back.
 */
#include "services/IDConfig.h"

#include "services/ZentikUtil.h"

namespace zentik {

std::shared_ptr<IDConfig> IDConfig::Create(const std::string& jsonFileName) {
    return ZentikUtil::Instance().GetConfig<IDConfig>(jsonFileName, "IDConfig");
}

// Each lookup walks the whole list so that a later duplicate overrides an earlier one.

std::string IDConfig::GetValue(const std::string& key) const {
    // An entry whose value is empty gives the same result as a missing key.
    std::string result;
    for (const auto& entry : kv) {
        if (entry.key == key) {
            result = entry.value;
        }
    }
    return result;
}

// Entries of one name with on = true, then on = false, give false, which a caller cannot tell from
// an unknown name.
bool IDConfig::GetToggle(const std::string& name) const {
    bool result = false;
    for (const auto& entry : toggle) {
        if (entry.name == name) {
            result = entry.on;
        }
    }
    return result;
}

std::optional<PurchaseItem> IDConfig::GetPurchaseItem(const std::string& productKey) const {
    std::optional<PurchaseItem> result;
    for (const auto& entry : iap) {
        if (entry.Key == productKey) {
            result = entry;
        }
    }
    return result;
}

}  // namespace zentik

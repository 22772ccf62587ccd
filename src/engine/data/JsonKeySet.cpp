/*
 * Finds a key repeated within one object; it keeps views only, so the text behind them must live
 * until clear().
 */
#include "engine/data/JsonKeySet.h"

namespace engine {

namespace {
// An index pays from this many keys on.
constexpr size_t kIndexFrom = 16;
}  // namespace

void JsonKeySet::clear() {
    keys_.clear();
    index_.clear();
}

bool JsonKeySet::Repeated(std::string_view key) {
    if (keys_.size() < kIndexFrom) {
        for (std::string_view seen : keys_) {
            if (seen == key) {
                return true;
            }
        }
        keys_.push_back(key);
        return false;
    }
    // From here on only the index grows; keys_ stays at sixteen.
    if (index_.empty()) {
        index_.insert(keys_.begin(), keys_.end());
    }
    return !index_.insert(key).second;
}

}  // namespace engine

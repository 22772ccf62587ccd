#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace zentik::framework {

/// A string-keyed map whose single operations are atomic. An absent entry reads as V{}, so V is a
/// pointer or a function: something with an empty state that is never stored.
template <class V>
class ConcurrentMap {
  public:
    V Find(const std::string& key) const {
        std::lock_guard lock(mutex_);
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    bool Contains(const std::string& key) const {
        std::lock_guard lock(mutex_);
        return map_.contains(key);
    }
    /// Stores only when the key is absent; tells whether it stored.
    bool TryAdd(const std::string& key, V value) {
        std::lock_guard lock(mutex_);
        return map_.try_emplace(key, std::move(value)).second;
    }
    void Store(const std::string& key, V value) {
        std::lock_guard lock(mutex_);
        map_.insert_or_assign(key, std::move(value));
    }
    /// Removes and returns the entry, V{} when there was none.
    V Remove(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = map_.find(key);
        if (it == map_.end()) {
            return V{};
        }
        V value = std::move(it->second);
        map_.erase(it);
        return value;
    }

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, V> map_;
};

}  // namespace zentik::framework

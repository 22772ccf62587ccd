#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

/// The originals of a cloned tree and their copies, in the order the copies were made. A clone of
/// one object holds one pair, so lookups scan a short list instead of hashing; a large tree is
/// sorted once, on its first lookup, and searched.
template <class From, class To>
class CopyTable {
  public:
    using Pair = std::pair<const From*, To*>;

    void Add(const From* original, To* copy) {
        pairs_.emplace_back(original, copy);
        sorted_.clear();
    }
    /// The copy made of `original`, or null when it was not copied.
    To* Find(const From* original) const {
        if (pairs_.size() <= kScanned) {
            for (const auto& [from, to] : pairs_) {
                if (from == original) {
                    return to;
                }
            }
            return nullptr;
        }
        if (sorted_.empty()) {
            sorted_ = pairs_;
            std::sort(sorted_.begin(), sorted_.end());
        }
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), Pair(original, nullptr),
                                   [](const Pair& a, const Pair& b) { return a.first < b.first; });
        return it != sorted_.end() && it->first == original ? it->second : nullptr;
    }
    const std::vector<Pair>& pairs() const { return pairs_; }

  private:
    static constexpr size_t kScanned = 16;
    std::vector<Pair> pairs_;
    mutable std::vector<Pair> sorted_;
};

}  // namespace engine

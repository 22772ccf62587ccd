#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace engine {

/// The originals of a cloned tree and their copies, in the order the copies were made. A clone of
/// one object holds one pair, kept on the stack and scanned instead of hashed; a large tree moves
/// to the heap and is sorted once, on its first lookup, and searched.
template <class From, class To>
class CopyTable {
  public:
    using Pair = std::pair<const From*, To*>;

    CopyTable() = default;
    CopyTable(const CopyTable&) = delete;
    CopyTable& operator=(const CopyTable&) = delete;

    void Add(const From* original, To* copy) {
        sorted_.clear();
        if (spilled_.empty() && count_ < kInline) {
            inline_[count_++] = Pair(original, copy);
            return;
        }
        if (spilled_.empty()) {
            spilled_.assign(inline_.begin(), inline_.end());
        }
        spilled_.emplace_back(original, copy);
    }
    /// The copy made of `original`, or null when it was not copied.
    To* Find(const From* original) const {
        const std::span<const Pair> all = pairs();
        if (all.size() <= kScanned) {
            for (const auto& [from, to] : all) {
                if (from == original) {
                    return to;
                }
            }
            return nullptr;
        }
        if (sorted_.empty()) {
            sorted_.assign(all.begin(), all.end());
            std::sort(sorted_.begin(), sorted_.end());
        }
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), Pair(original, nullptr),
                                   [](const Pair& a, const Pair& b) { return a.first < b.first; });
        return it != sorted_.end() && it->first == original ? it->second : nullptr;
    }
    std::span<const Pair> pairs() const {
        return spilled_.empty() ? std::span<const Pair>(inline_.data(), count_)
                                : std::span<const Pair>(spilled_);
    }

  private:
    static constexpr size_t kInline = 4;
    static constexpr size_t kScanned = 16;
    std::array<Pair, kInline> inline_{};
    size_t count_ = 0;
    std::vector<Pair> spilled_;
    mutable std::vector<Pair> sorted_;
};

}  // namespace engine

#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class LiveListBase {
  public:
    virtual ~LiveListBase() = default;
};

/// The live (active and enabled) components of one type in a scene, in the order they went live.
/// Components add themselves when enabled and leave when disabled, which deactivation and
/// destruction both deliver, so per-frame lookups never walk the scene.
template <class T>
class LiveList : public LiveListBase {
  public:
    void Add(T& item) {
        if (slots_.emplace(&item, items_.size()).second) {
            items_.push_back(&item);
        }
    }
    /// Leaves a hole that the next read closes: a board of a thousand tiles built or torn down
    /// costs one pass, not one per tile.
    void Remove(T& item) {
        auto slot = slots_.find(&item);
        if (slot == slots_.end()) {
            return;
        }
        items_[slot->second] = nullptr;
        slots_.erase(slot);
        holes_ = true;
    }
    const std::vector<T*>& items() const {
        if (holes_) {
            CloseHoles();
        }
        return items_;
    }

  private:
    void CloseHoles() const {
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i) {
            slots_[items_[i]] = i;
        }
        holes_ = false;
    }

    mutable std::vector<T*> items_;
    mutable std::unordered_map<T*, size_t> slots_;
    mutable bool holes_ = false;
};

}  // namespace engine

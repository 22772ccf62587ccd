#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/LiveSlot.h"

namespace engine {

class LiveListBase {
  public:
    virtual ~LiveListBase() = default;
};

/// The live (active and enabled) components of one type in a scene, in the order they went live.
/// Components add themselves when enabled and leave when disabled, which deactivation and
/// destruction both deliver, so per-frame lookups never walk the scene. Each item keeps its own
/// position (LiveSlot), so a board of a thousand tiles going live allocates nothing per tile.
template <class T>
class LiveList : public LiveListBase {
  public:
    void Add(T& item) {
        LiveSlot& slot = SlotOf(item);
        if (slot.listed()) {
            return;
        }
        slot.index = items_.size();
        items_.push_back(&item);
    }
    /// Leaves a hole that the next read closes: a board of a thousand tiles built or torn down
    /// costs one pass, not one per tile.
    void Remove(T& item) {
        LiveSlot& slot = SlotOf(item);
        if (!slot.listed()) {
            return;
        }
        items_[slot.index] = nullptr;
        slot.index = LiveSlot::kNone;
        holes_ = true;
    }
    const std::vector<T*>& items() const {
        if (holes_) {
            CloseHoles();
        }
        return items_;
    }

  private:
    static LiveSlot& SlotOf(T& item) {
        // An inherited slot would be shared with the base type's list.
        static_assert(std::is_same_v<decltype(&T::liveSlot_), LiveSlot T::*>,
                      "a type kept in a LiveList declares its own LiveSlot liveSlot_");
        return item.liveSlot_;
    }

    void CloseHoles() const {
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i) {
            SlotOf(*items_[i]).index = i;
        }
        holes_ = false;
    }

    mutable std::vector<T*> items_;
    mutable bool holes_ = false;
};

}  // namespace engine

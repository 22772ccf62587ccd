#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/Touch.h"

class btDispatcher;

namespace engine {

/// Remembers which collider pairs touch, so that a contact is reported once when it begins
/// and not again while it lasts.
class ContactTracker {
  public:
    /// A new pair counts once its boxes touch or overlap; a known pair lasts while they stay this close.
    static constexpr float kEnterDistance = 1e-4f;
    static constexpr float kStayDistance = 0.02f;

    /// The touching pairs Bullet's own pipeline found in the last step.
    static void AddManifoldTouches(btDispatcher& dispatcher, std::vector<Touch>& touches);

    /// Takes every touch of the last step; returns the pairs that began touching, in the order
    /// their colliders were made, the older collider of each pair as side a.
    /// The list is kept until the next Update.
    const std::vector<ContactEvent>& Update(const std::vector<Touch>& touches);
    /// Drops the pairs of a collider that left the world, so that a later return is a new contact.
    void Forget(const Collider& collider);
    size_t touchingCount() const { return touching_.size(); }

  private:
    struct PairKey {
        uint64_t low = 0;
        uint64_t high = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    static PairKey KeyOf(const Touch& touch);

    // Sorted by pair; the lists keep their storage from step to step.
    std::vector<PairKey> touching_;
    std::vector<PairKey> now_;
    std::vector<std::pair<PairKey, size_t>> candidates_;  // pair and the touch's place
    std::vector<ContactEvent> began_;
};

}  // namespace engine

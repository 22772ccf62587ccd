#pragma once

#include <cstddef>

namespace engine {

/// Where an item sits in the LiveList of its type, kept by the item itself so that going live and
/// leaving cost no lookup and no allocation. A type listed in a LiveList declares its own
/// `LiveSlot liveSlot_` (a derived type listed in its own list too needs one of its own), and an
/// item sits in at most one list of its type: the one of its scene.
class LiveSlot {
  public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    bool listed() const { return index != kNone; }

    size_t index = kNone;
};

}  // namespace engine

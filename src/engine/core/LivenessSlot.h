#pragma once

#include "engine/core/LivenessTable.h"

namespace engine {

/// An owner's place in the LivenessTable: taken at construction, given back at Expire or, failing
/// that, at destruction, so stamps taken of it read dead from then on.
class LivenessSlot {
  public:
    LivenessSlot() : stamp_(LivenessTable::Acquire()) {}
    ~LivenessSlot() { Expire(); }
    LivenessSlot(const LivenessSlot&) = delete;
    LivenessSlot& operator=(const LivenessSlot&) = delete;

    void Expire() {
        if (LivenessTable::IsLive(stamp_)) {
            LivenessTable::Release(stamp_.slot);
        }
    }
    /// Still the stamp the owner was given after Expire, so a handle made later reads empty.
    LivenessTable::Stamp stamp() const { return stamp_; }

  private:
    LivenessTable::Stamp stamp_;
};

}  // namespace engine

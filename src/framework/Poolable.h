/*
 * Supplies the state storage and the empty hooks, so a subclass overrides just the hooks it needs.
 */
#pragma once

#include "framework/IPoolable.h"

namespace zentik::framework {

/// A ready IPoolable whose hooks do nothing.
class Poolable : public IPoolable {
  public:
    Poolable() = default;

    AllocateState allocateState() const override { return allocateState_; }
    void SetAllocateState(AllocateState state) override { allocateState_ = state; }
    void OnPoolableAllocated() override {}
    void OnPoolableReleased() override {}

  private:
    // A new object counts as in use; the hooks here leave the state alone.
    AllocateState allocateState_ = AllocateState::InUse;
};

}  // namespace zentik::framework

/*
 * Lets a pool track an object's state and tell it when it is handed out or given back.
 */
#pragma once

#include "framework/AllocateState.h"

namespace zentik::framework {

/// Pooling contract of plain objects.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual AllocateState allocateState() const = 0;
    virtual void SetAllocateState(AllocateState state) = 0;
    // ObjectPool sets the state to InUse before this call.
    virtual void OnPoolableAllocated() = 0;
    virtual void OnPoolableReleased() = 0;
};

}  // namespace zentik::framework

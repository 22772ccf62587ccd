#pragma once

#include "framework/AllocateState.h"

namespace zentik::framework {

/// Pooling contract of scene components: allocation says whether the object was reused.
class IPoolableEx {
  public:
    virtual ~IPoolableEx() = default;
    virtual AllocateState allocateState() const = 0;
    virtual void SetAllocateState(AllocateState state) = 0;
    virtual void OnPoolableAllocated(bool isReuse) = 0;
    virtual void OnPoolableReleased() = 0;
};

}  // namespace zentik::framework

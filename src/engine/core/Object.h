#pragma once

#include <cstdint>

#include "engine/core/LivenessSlot.h"

namespace engine {

template <class T>
class Ref;

/// Base of everything a Ref can point to: scene objects and components. It holds a slot in the
/// liveness table that weak handles observe, so a handle reads empty once the object is gone.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t instanceId() const { return instanceId_; }

  protected:
    Object();

  private:
    friend class Scene;
    template <class T>
    friend class Ref;
    /// Handles read empty from now on, although the memory lives on until the scene frees it.
    void Expire() { liveness_.Expire(); }

    LivenessSlot liveness_;
    uint64_t instanceId_;
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: centre and size in local space, scaled and turned with its object.
class BoxCollider : public Collider {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    Vec3 localCenter() const override { return center; }
    Vec3 localSize() const override { return size; }

    void Reflect(Fields& fields) override;
};

}  // namespace engine

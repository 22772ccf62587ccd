#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: centre and size in local space, scaled and turned with its object.
class BoxCollider : public Collider {
  public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

    Vec3 localCenter() const override { return center_; }
    Vec3 localSize() const override { return size_; }

    void Reflect(Fields& fields) override;

  private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace engine

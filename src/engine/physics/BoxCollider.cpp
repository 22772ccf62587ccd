/*
 * Stores a box's centre and size and calls ShapeChanged when a setter brings a different value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/Fields.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 center) {
    if (center != center_) {
        center_ = center;
        ShapeChanged();
    }
}

void BoxCollider::SetSize(Vec3 size) {
    if (size != size_) {
        size_ = size;
        ShapeChanged();
    }
}

void BoxCollider::Reflect(Fields& fields) {
    fields("center", center_)("size", size_)("isTrigger", isTrigger_);
    // Reflect gives access to the members past the setters, so the shape is reported as changed on
    // every call.
    ShapeChanged();
}

}  // namespace engine

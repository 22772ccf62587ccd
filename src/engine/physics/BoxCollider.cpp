#include "engine/physics/BoxCollider.h"

#include "engine/data/Fields.h"

namespace engine {

void BoxCollider::Reflect(Fields& fields) {
    fields("center", center)("size", size)("isTrigger", isTrigger);
}

}  // namespace engine

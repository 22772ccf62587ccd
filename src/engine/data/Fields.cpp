/*
 * Holds the parts of the field code that need no template: integer range checks and the step from
 * a component to its object.
 */
#include "engine/data/Fields.h"

#include "engine/core/Component.h"

namespace engine::detail {

std::string Describe(const Json& j) {
    return JsonPreview(j);
}

bool IsIntegerIn(const Json& j, long long first, long long last) {
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        // A negative last admits no unsigned value, and a negative first is not cast, since -1
        // would turn into a huge number.
        return last >= 0 && v <= static_cast<unsigned long long>(last) &&
               (first <= 0 || v >= static_cast<unsigned long long>(first));
    }
    if (!j.is_number_integer()) {
        return false;
    }
    auto v = j.get<long long>();
    return v >= first && v <= last;
}

SceneObject* OwnerOf(Component* c) {
    return &c->sceneObject();
}
const SceneObject* OwnerOf(const Component* c) {
    return &c->sceneObject();
}

}  // namespace engine::detail

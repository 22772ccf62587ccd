#include "engine/data/Fields.h"

#include "engine/core/Component.h"

namespace engine::detail {

std::string Describe(const Json& j) {
    std::string text = j.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

SceneObject* OwnerOf(Component* c) {
    return &c->sceneObject();
}
const SceneObject* OwnerOf(const Component* c) {
    return &c->sceneObject();
}

}  // namespace engine::detail

#include "engine/core/Guarded.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::string ScenePath(const SceneObject& obj) {
    std::string path = obj.name();
    for (const SceneObject* p = obj.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

std::string DescribeSource(const Object* source) {
    // Appended, not added to a literal: GCC 12 sees a false overlap in that form at -O3.
    std::string text = "\"";
    if (const auto* component = dynamic_cast<const Component*>(source)) {
        std::string type = component->TypeName();
        text.append(ScenePath(component->sceneObject())).append("\" (");
        text.append(type.empty() ? "component" : type).append(")");
        return text;
    }
    if (const auto* obj = dynamic_cast<const SceneObject*>(source)) {
        text.append(ScenePath(*obj)).append("\"");
        return text;
    }
    return "no scene object";
}

void LogCallbackFailure(const Object* source, std::string_view callback) noexcept {
    try {
        std::string what = "an exception that is not a std::exception";
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Error(std::string(callback) + " threw on " + DescribeSource(source) + ": " + what);
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

}  // namespace engine

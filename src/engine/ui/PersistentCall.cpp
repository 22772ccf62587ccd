/*
 * Resolves named event handlers through one process-wide table from "<component>.<method>" to a
 * function that runs on an object. Register fills the table, and Invoke builds the key, checks it
 * and the target, then calls.
 */
#include "engine/ui/PersistentCall.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace engine {

namespace {
std::map<std::string, std::function<bool(SceneObject&)>>& Methods() {
    // A local static is built on first use, so registration works even during static
    // initialisation of other source files.
    static std::map<std::string, std::function<bool(SceneObject&)>> methods;
    return methods;
}
}  // namespace

void PersistentCall::Reflect(Fields& f) {
    f("target", target)("component", component)("method", method);
}

void PersistentCall::Invoke(const std::string& where) const {
    std::string key = component + "." + method;
    if (!ComponentMethods::Has(key)) {
        Log::Error(where + ": no method \"" + key + "\" is registered for template events");
        return;
    }
    SceneObject* obj = target.get();
    if (obj == nullptr) {
        Log::Error(where + ": the target of \"" + key + "\" is gone");
        return;
    }
    // The key was checked above, so false here means the object lacks the component.
    if (!ComponentMethods::Call(key, *obj)) {
        Log::Error(where + ": object \"" + obj->name() + "\" has no " + component + " for \"" + key + "\"");
    }
}

bool ComponentMethods::Has(const std::string& key) {
    return Methods().count(key) != 0;
}

bool ComponentMethods::Call(const std::string& key, SceneObject& target) {
    auto it = Methods().find(key);
    return it != Methods().end() && it->second(target);
}

void ComponentMethods::RegisterErased(const std::string& key, std::function<bool(SceneObject&)> call) {
    // Registering a key again replaces the earlier function.
    Methods()[key] = std::move(call);
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Fields;

/// A handler that a template binds to an event by name: call method `method` of the
/// component of type `component` on object `target`. The method must be registered with
/// ComponentMethods under "<component>.<method>".
struct PersistentCall {
    PersistentCall() = default;
    PersistentCall(const PersistentCall&) = default;
    // Not assignable on purpose: cloning then copies field by field, which remaps `target` into the clone.
    PersistentCall& operator=(const PersistentCall&) = delete;

    Ref<SceneObject> target;
    std::string component;
    std::string method;

    void Reflect(Fields& f);
    /// Calls it; logs an error naming the call when the method, the object or the component is missing.
    void Invoke(const std::string& where) const;
};

/// Methods without arguments that templates may bind to events, by "<Type>.<Method>".
class ComponentMethods {
  public:
    template <class T>
    static void Register(const std::string& typeName, const std::string& method, void (T::*fn)()) {
        RegisterErased(typeName + "." + method, [fn](SceneObject& obj) {
            for (T* c : obj.GetComponents<T>()) {
                (c->*fn)();
                return true;
            }
            return false;
        });
    }
    static bool Has(const std::string& key);
    /// Calls the method on the object's first component of the type; false when there is none.
    static bool Call(const std::string& key, SceneObject& target);

  private:
    static void RegisterErased(const std::string& key, std::function<bool(SceneObject&)> call);
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// Maps component type names to factories, for templates, scenes and clones. Each folder
/// registers its types in one explicit function that the app and the tests call.
class TypeRegistry {
  public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static void Register(const std::string& name) {
        RegisterErased(name, std::type_index(typeid(T)),
                       [] { return std::unique_ptr<Component>(Component::Make<T>()); });
    }
    static std::unique_ptr<Component> Create(const std::string& name);
    /// A new component of the same registered type as `original` (a clone's), without going
    /// through its name; null when that type is not registered.
    static std::unique_ptr<Component> CreateLike(const Component& original);
    static bool Has(const std::string& name);
    /// Registered name of the component's dynamic type, or its C++ name when unregistered.
    static std::string NameOf(const Component& component);
    static bool IsRegistered(const Component& component);
    static std::vector<std::string> Names();

  private:
    static void RegisterErased(const std::string& name, std::type_index type, Factory factory);
};

}  // namespace engine

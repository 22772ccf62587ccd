#include "engine/data/TypeRegistry.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

namespace {
struct Registry {
    std::map<std::string, std::function<std::unique_ptr<Component>()>> factories;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, std::function<std::unique_ptr<Component>()>> byType;
};
Registry& State() {
    static Registry registry;
    return registry;
}

std::string Demangled(const char* name) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && plain != nullptr) {
        std::string out = plain;
        std::free(plain);
        return out;
    }
#endif
    return name;
}
}  // namespace

void TypeRegistry::RegisterErased(const std::string& name, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> factory) {
    State().byType.insert_or_assign(type, factory);
    State().factories[name] = std::move(factory);
    State().names.insert_or_assign(type, name);
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
    auto it = State().factories.find(name);
    return it == State().factories.end() ? nullptr : it->second();
}

std::unique_ptr<Component> TypeRegistry::CreateLike(const Component& original) {
    auto it = State().byType.find(std::type_index(typeid(original)));
    return it == State().byType.end() ? nullptr : it->second();
}

bool TypeRegistry::Has(const std::string& name) {
    return State().factories.count(name) != 0;
}

std::string TypeRegistry::NameOf(const Component& component) {
    auto it = State().names.find(std::type_index(typeid(component)));
    return it == State().names.end() ? Demangled(typeid(component).name()) : it->second;
}

bool TypeRegistry::IsRegistered(const Component& component) {
    return State().names.count(std::type_index(typeid(component))) != 0;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : State().factories) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine

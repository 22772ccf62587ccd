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
    std::map<std::string, TypeRegistry::Factory> factories;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, TypeRegistry::Factory> byType;
    // The type cloned last: a board of tiles clones one type hundreds of times in a row, and
    // comparing type_info is cheaper than hashing its name.
    const std::type_info* lastCloned = nullptr;
    TypeRegistry::Factory lastClonedFactory = nullptr;
};
Registry& Registrations() {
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

void TypeRegistry::RegisterErased(const std::string& name, std::type_index type, Factory factory) {
    Registry& registry = Registrations();
    registry.byType.insert_or_assign(type, factory);
    registry.factories[name] = factory;
    registry.names.insert_or_assign(type, name);
    registry.lastCloned = nullptr;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
    auto it = Registrations().factories.find(name);
    return it == Registrations().factories.end() ? nullptr : it->second();
}

std::unique_ptr<Component> TypeRegistry::CreateLike(const Component& original) {
    Registry& registry = Registrations();
    const std::type_info& type = typeid(original);
    if (registry.lastCloned == nullptr || *registry.lastCloned != type) {
        auto it = registry.byType.find(std::type_index(type));
        if (it == registry.byType.end()) {
            return nullptr;
        }
        registry.lastCloned = &type;
        registry.lastClonedFactory = it->second;
    }
    return registry.lastClonedFactory();
}

bool TypeRegistry::Has(const std::string& name) {
    return Registrations().factories.count(name) != 0;
}

std::string TypeRegistry::NameOf(const Component& component) {
    auto it = Registrations().names.find(std::type_index(typeid(component)));
    return it == Registrations().names.end() ? Demangled(typeid(component).name()) : it->second;
}

bool TypeRegistry::IsRegistered(const Component& component) {
    return Registrations().names.count(std::type_index(typeid(component))) != 0;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : Registrations().factories) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine

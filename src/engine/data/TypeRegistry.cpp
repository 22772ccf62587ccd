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

void TypeRegistry::RegisterErased(const std::string& name, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> factory) {
    Registrations().byType.insert_or_assign(type, factory);
    Registrations().factories[name] = std::move(factory);
    Registrations().names.insert_or_assign(type, name);
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
    auto it = Registrations().factories.find(name);
    return it == Registrations().factories.end() ? nullptr : it->second();
}

std::unique_ptr<Component> TypeRegistry::CreateLike(const Component& original) {
    auto it = Registrations().byType.find(std::type_index(typeid(original)));
    return it == Registrations().byType.end() ? nullptr : it->second();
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

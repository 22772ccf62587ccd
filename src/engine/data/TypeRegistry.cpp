#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Component.h"

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

namespace {
// One block for every registration rather than three tree and hash nodes each: a start registers
// about a hundred types. Entries stay in registration order, so the latest one for a name or a type
// is the one that counts; a registration that repeats a name and type only takes the new factory.
struct Registry {
    struct Entry {
        std::string name;
        std::type_index type;
        size_t typeHash;  // compared first: telling two type_index apart compares their names
        TypeRegistry::Factory factory;
    };
    std::vector<Entry> entries;
    // Entry indices sorted by name, the latest first among equal names.
    std::vector<uint16_t> byName;
    // The type cloned last: a board of tiles clones one type hundreds of times in a row, and
    // comparing type_info is cheaper than searching the entries.
    const std::type_info* lastCloned = nullptr;
    TypeRegistry::Factory lastClonedFactory = nullptr;

    std::vector<uint16_t>::iterator FirstNamed(const std::string& name) {
        return std::lower_bound(
            byName.begin(), byName.end(), name,
            [this](uint16_t index, const std::string& wanted) { return entries[index].name < wanted; });
    }
    const Entry* LatestNamed(const std::string& name) {
        auto it = FirstNamed(name);
        return it != byName.end() && entries[*it].name == name ? &entries[*it] : nullptr;
    }
    const Entry* LatestOfType(std::type_index type) const {
        const size_t hash = type.hash_code();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->typeHash == hash && it->type == type) {
                return &*it;
            }
        }
        return nullptr;
    }
    void Add(const std::string& name, std::type_index type, TypeRegistry::Factory factory) {
        auto first = FirstNamed(name);
        for (auto it = first; it != byName.end() && entries[*it].name == name; ++it) {
            if (entries[*it].type == type) {
                MoveToEnd(*it);
                entries.back().factory = factory;
                return;
            }
        }
        const auto index = static_cast<uint16_t>(entries.size());
        entries.push_back({name, type, type.hash_code(), factory});
        byName.insert(first, index);
    }
    // Makes an entry the latest of both its name and its type, as registering it anew would.
    void MoveToEnd(uint16_t index) {
        const auto last = static_cast<uint16_t>(entries.size() - 1);
        std::rotate(entries.begin() + index, entries.begin() + index + 1, entries.end());
        for (uint16_t& at : byName) {
            at = at == index ? last : at > index ? static_cast<uint16_t>(at - 1) : at;
        }
        // Among equal names the moved entry is now the latest, so it goes first of them.
        auto moved = std::find(byName.begin(), byName.end(), last);
        auto first = FirstNamed(entries.back().name);
        std::rotate(first, moved, moved + 1);
    }
};
Registry& Registrations() {
    static Registry registry;
    return registry;
}

std::string Demangled(const char* name) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    // The returned buffer comes from malloc, so it is copied and then released with free.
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
    registry.Add(name, type, factory);
    registry.lastCloned = nullptr;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
    const Registry::Entry* entry = Registrations().LatestNamed(name);
    return entry == nullptr ? nullptr : entry->factory();
}

std::unique_ptr<Component> TypeRegistry::CreateLike(const Component& original) {
    Registry& registry = Registrations();
    const std::type_info& type = typeid(original);
    if (registry.lastCloned == nullptr || *registry.lastCloned != type) {
        const Registry::Entry* entry = registry.LatestOfType(std::type_index(type));
        if (entry == nullptr) {
            return nullptr;
        }
        registry.lastCloned = &type;
        registry.lastClonedFactory = entry->factory;
    }
    return registry.lastClonedFactory();
}

bool TypeRegistry::Has(const std::string& name) {
    return Registrations().LatestNamed(name) != nullptr;
}

std::string TypeRegistry::NameOf(const Component& component) {
    const Registry::Entry* entry = Registrations().LatestOfType(std::type_index(typeid(component)));
    return entry == nullptr ? Demangled(typeid(component).name()) : entry->name;
}

bool TypeRegistry::IsRegistered(const Component& component) {
    return Registrations().LatestOfType(std::type_index(typeid(component))) != nullptr;
}

std::vector<std::string> TypeRegistry::Names() {
    Registry& registry = Registrations();
    std::vector<std::string> out;
    for (uint16_t index : registry.byName) {
        const std::string& name = registry.entries[index].name;
        if (out.empty() || out.back() != name) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace engine

#pragma once

#include <type_traits>

namespace zentik::framework {

/// An observer's context: the mediator or controller that registered it, compared by identity.
/// It keeps the address of the whole object, so a context given through any of its bases or as its
/// own derived type is the same context.
class NotifyContext {
  public:
    NotifyContext() = default;
    template <class T>
    NotifyContext(const T* object) : address_(WholeObject(object)) {}

    bool operator==(const NotifyContext& other) const = default;

  private:
    template <class T>
    static const void* WholeObject(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(object);
        } else {
            return object;
        }
    }

    const void* address_ = nullptr;
};

}  // namespace zentik::framework

#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

/// Weak handle to a scene object or component: reads as empty once the target is destroyed.
/// Keep a Ref, never a raw pointer, across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            token_ = static_cast<const Object*>(target)->livenessToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine

#pragma once

#include <concepts>
#include <cstddef>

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
            stamp_ = static_cast<const Object*>(target)->liveness_.stamp();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ != nullptr && LivenessTable::IsLive(stamp_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    /// The same as get() == other for a non-null other, without reading the liveness of a Ref that
    /// points elsewhere.
    bool Is(const T* other) const {
        return ptr_ == other && other != nullptr && LivenessTable::IsLive(stamp_);
    }
    void reset() {
        ptr_ = nullptr;
        stamp_ = {};
    }

  private:
    T* ptr_ = nullptr;
    LivenessTable::Stamp stamp_;
};

}  // namespace engine

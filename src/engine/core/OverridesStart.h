#pragma once

#include <type_traits>

namespace engine {

class Component;

/// Whether T, or a base of it below Component, declares its own Start; as with OverridesUpdate, an
/// override that cannot be named from here counts as one.
template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) {
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    } else {
        return true;
    }
}

}  // namespace engine

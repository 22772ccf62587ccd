#pragma once

#include <type_traits>

namespace engine {

class Component;

// Whether T, or a base of it below Component, declares its own Start or Update. An override that
// cannot be named from here (a private one, an overload set) counts as one: only a type known to
// keep the empty base method may be left out of the scene's start or update list.

template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) {
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    } else {
        return true;
    }
}

template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) {
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
        return true;
    }
}

}  // namespace engine

#pragma once

namespace engine {

class Component;

namespace overrides {
// Only Component's own empty method has exactly this type: a derived one is a member of the derived
// class, and that pointer does not convert to a base's.
constexpr bool IsOwn(void (Component::*)()) {
    return false;
}
template <class Member>
constexpr bool IsOwn(Member) {
    return true;
}
}  // namespace overrides

// Whether T, or a base of it below Component, declares its own Awake, Start or Update. An override that
// cannot be named from here (a private one, an overload set) counts as one: only a type known to
// keep the empty base method may be left out of the scene's start or update list.
template <class T>
constexpr bool OverridesAwake() {
    if constexpr (requires { &T::Awake; }) {
        return overrides::IsOwn(&T::Awake);
    }
    return true;
}

template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) {
        return overrides::IsOwn(&T::Start);
    }
    return true;
}

template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) {
        return overrides::IsOwn(&T::Update);
    }
    return true;
}

}  // namespace engine

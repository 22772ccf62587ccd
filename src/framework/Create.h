#pragma once

#include <memory>
#include <utility>

namespace zentik::framework {

/// The one way to make a framework object whose creation has a hook (the facade and its cores, macro
/// commands): construct it whole, then call its Initialize, so the hook that runs is the subclass's
/// override. Called from a base constructor, a hook would only ever reach the base's own version.
template <class T, class... Args>
std::unique_ptr<T> Create(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (requires { object->Initialize(); }) {
        object->Initialize();
    }
    return object;
}

/// A command factory that makes each command through Create.
template <class T>
auto CommandOf() {
    return [] { return Create<T>(); };
}

}  // namespace zentik::framework

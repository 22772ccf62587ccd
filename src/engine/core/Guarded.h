#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;
class SceneObject;

/// "Canvas/Top/btnSetting": the names from the scene root down to the object.
std::string ScenePath(const SceneObject& obj);

/// Where a callback ran, for a log line: "Canvas/Top/btnSetting (Button)".
std::string DescribeSource(const Object* source);

/// Logs the exception in flight with the callback's name and where it ran. Call only from a catch block.
void LogCallbackFailure(const Object* source, std::string_view callback) noexcept;

/// Runs one callback the engine makes into game code. A throw is logged and stops here, so that one
/// failing component never ends the frame (or the process) for the others.
template <class Fn>
void RunGuarded(const Object* source, std::string_view callback, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
    } catch (...) {
        LogCallbackFailure(source, callback);
    }
}

}  // namespace engine

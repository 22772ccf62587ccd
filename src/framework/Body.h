#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace zentik::framework {

class Body;
/// The parameter array of a notification.
using ObjectArray = std::vector<Body>;

/// Anything a notification can carry: nothing, an int, a bool, a float, a string, a scene object
/// or component (held weakly, so a destroyed one reads as null), a shared record, or an array.
class Body {
  public:
    enum class Kind { Null, Int, Bool, Float, String, SceneObject, Component, Record, Array };

    Body() = default;
    Body(std::nullptr_t) {}
    Body(int value) : value_(value) {}
    Body(bool value) : value_(value) {}
    Body(float value) : value_(value) {}
    Body(double value) : value_(static_cast<float>(value)) {}
    Body(const char* value) : value_(std::string(value)) {}
    Body(std::string value) : value_(std::move(value)) {}
    Body(engine::SceneObject* object) : value_(engine::Ref<engine::SceneObject>(object)) {}
    Body(engine::SceneObject& object) : value_(engine::Ref<engine::SceneObject>(object)) {}
    Body(engine::Ref<engine::SceneObject> object) : value_(std::move(object)) {}
    template <class T>
    requires std::derived_from<T, engine::Component> Body(T* component)
        : value_(engine::Ref<engine::Component>(component)) {}
    template <class T>
    requires std::derived_from<T, engine::Component> Body(engine::Ref<T> component)
        : value_(engine::Ref<engine::Component>(component.get())) {}
    template <class T>
    Body(std::shared_ptr<T> record) : value_(Record::Of(std::move(record))) {}
    Body(ObjectArray array) : value_(std::make_shared<const ObjectArray>(std::move(array))) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    explicit operator bool() const { return !IsNull(); }

    // Typed reads; reading the wrong kind is a caller error that names both kinds.
    int AsInt() const;
    bool AsBool() const;
    float AsFloat() const;
    const std::string& AsString() const;
    /// The object, or null once it is destroyed.
    engine::SceneObject* AsSceneObject() const;
    /// The component as T, or null when it is destroyed or not a T.
    template <class T = engine::Component>
    T* AsComponent() const {
        return dynamic_cast<T*>(Expect<engine::Ref<engine::Component>>(Kind::Component).get());
    }
    /// The record as T; a record of another type is a caller error.
    template <class T>
    std::shared_ptr<T> AsRecord() const {
        const Record& record = Expect<Record>(Kind::Record);
        if (record.type != std::type_index(typeid(T))) {
            throw std::logic_error(std::string("notification body holds a record of another type, not ") +
                                   typeid(T).name());
        }
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(record.pointer));
    }
    const ObjectArray& AsArray() const;

    /// Identity for objects, components, records and arrays; value equality otherwise.
    bool operator==(const Body& other) const;

    /// Text form for Notification::ToString: "null" when empty.
    std::string ToString() const;
    static const char* KindName(Kind kind);

  private:
    struct Record {
        std::shared_ptr<const void> pointer;
        std::type_index type = std::type_index(typeid(void));
        std::string (*text)(const void*) = nullptr;

        template <class T>
        static Record Of(std::shared_ptr<T> record) {
            Record r;
            r.type = std::type_index(typeid(T));
            r.text = [](const void* p) -> std::string {
                if constexpr (requires(const T& t) {
                                  { t.ToString() } -> std::convertible_to<std::string>;
                              }) {
                    return static_cast<const T*>(p)->ToString();
                } else {
                    return "record";
                }
            };
            r.pointer = std::move(record);
            return r;
        }
        bool operator==(const Record& other) const { return pointer == other.pointer; }
    };

    template <class V>
    const V& Expect(Kind wanted) const {
        if (const V* v = std::get_if<V>(&value_)) {
            return *v;
        }
        ThrowWrongKind(wanted);
    }
    [[noreturn]] void ThrowWrongKind(Kind wanted) const;

    std::variant<std::monostate, int, bool, float, std::string, engine::Ref<engine::SceneObject>,
                 engine::Ref<engine::Component>, Record, std::shared_ptr<const ObjectArray>>
        value_;
};

}  // namespace zentik::framework

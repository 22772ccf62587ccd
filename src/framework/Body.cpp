/*
 * Implements the typed reads, comparison and text form of the value a notification carries. The
 * kind is the index of the variant's active alternative, so the Kind enum and the variant's type
 * list must stay in the same order. Typed reads go through Expect, which throws through
 * ThrowWrongKind on a mismatch and does not convert.
 */
#include "framework/Body.h"

#include <stdexcept>

#include "engine/core/FloatText.h"

namespace zentik::framework {

int Body::AsInt() const {
    return Expect<int>(Kind::Int);
}
bool Body::AsBool() const {
    return Expect<bool>(Kind::Bool);
}
float Body::AsFloat() const {
    return Expect<float>(Kind::Float);
}
const std::string& Body::AsString() const {
    return Expect<std::string>(Kind::String);
}
// Throws if the body holds another kind, but returns null if it holds a scene object that has been
// destroyed.
engine::SceneObject* Body::AsSceneObject() const {
    return Expect<engine::Ref<engine::SceneObject>>(Kind::SceneObject).get();
}
const ObjectArray& Body::AsArray() const {
    return *Expect<std::shared_ptr<const ObjectArray>>(Kind::Array);
}

void Body::ThrowWrongKind(Kind wanted) const {
    throw std::logic_error(std::string("notification body holds ") + KindName(kind()) + ", not " +
                           KindName(wanted));
}

// The names carry their article because they are placed straight into error messages, such as
// "notification body holds an int, not a string".
const char* Body::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Int:
            return "an int";
        case Kind::Bool:
            return "a bool";
        case Kind::Float:
            return "a float";
        case Kind::String:
            return "a string";
        case Kind::SceneObject:
            return "a scene object";
        case Kind::Component:
            return "a component";
        case Kind::Record:
            return "a record";
        case Kind::Array:
            return "an array";
    }
    return "?";
}

// The variant compares the active kind first, so an int 1 equals neither a float 1 nor true. Two
// arrays built separately differ even with equal contents, since their shared pointers are
// compared.
bool Body::operator==(const Body& other) const {
    return value_ == other.value_;
}

std::string Body::ToString() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Int:
            return std::to_string(std::get<int>(value_));
        case Kind::Bool:
            return std::get<bool>(value_) ? "true" : "false";
        case Kind::Float:
            return engine::ShortestFloatText(std::get<float>(value_));
        case Kind::String:
            return std::get<std::string>(value_);
        case Kind::SceneObject: {
            engine::SceneObject* object = AsSceneObject();
            return object != nullptr ? object->name() : "null";
        }
        case Kind::Component: {
            engine::Component* component = AsComponent();
            return component != nullptr ? component->name() + " (" + component->TypeName() + ")" : "null";
        }
        case Kind::Record: {
            const Record& record = std::get<Record>(value_);
            // Calls the function stored when the record was wrapped, which still knows the type
            // that the void pointer has lost.
            return record.text(record.pointer.get());
        }
        case Kind::Array: {
            std::string text = "[";
            const ObjectArray& array = AsArray();
            for (size_t i = 0; i < array.size(); ++i) {
                // Recurses into nested arrays: the elements 1, true and null give "[1, true,
                // null]".
                text += (i == 0 ? "" : ", ") + array[i].ToString();
            }
            return text + "]";
        }
    }
    return "null";
}

}  // namespace zentik::framework

/*
 * Lets JSON loading, saving and cloning handle data members they know only by name, address and a
 * table of operations. A type's Reflect() hands each member to Fields::operator(), which pairs its
 * address with the one TypedFieldOps for its type; that casts the untyped pointer back and calls
 * FieldTraits, where the type picks a branch at compile time. Arrays recurse into their elements
 * and records into their own Reflect(). The three contexts carry what a field alone cannot know:
 * objects by path, paths by object, and copies by original.
 */
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/CopyTable.h"
#include "engine/data/EnumRange.h"
#include "engine/data/Json.h"
#include "engine/data/JsonCursor.h"
#include "engine/data/Resources.h"

namespace engine {

class Component;

/// A field value that cannot be read; the loader adds the file and the path inside it.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// With no function set, every reference path fails with a FieldError; null references and
// resources still read.
struct FieldReadContext {
    /// Finds an object of the file being read by its path from the file's root.
    std::function<SceneObject*(const std::string& path)> resolveObject;
};

struct FieldWriteContext {
    /// Path of an object from the root being written ("." for the root), or empty when it lies outside
    /// (written as null).
    std::function<std::string(const SceneObject*)> pathOf;
};

// Both tables must be complete before the first Copy: a reference whose target is not found in
// them keeps pointing at the original, and no error is raised.
struct FieldCloneContext {
    CopyTable<SceneObject, SceneObject> objects;
    CopyTable<Component, Component> components;
};

// Operations on one field type behind untyped pointers. Each pointer must address exactly the type
// the implementation was made for, as it is cast back unchecked.
class FieldOps {
  public:
    virtual ~FieldOps() = default;
    virtual void Read(const Json& json, void* field, const FieldReadContext& ctx) const = 0;
    /// Reads the field straight from the value that stands at the cursor when it has the plain shape the
    /// field takes (an array of numbers, a string). False otherwise, the cursor anywhere in the value:
    /// the caller goes back and reads it as Json, for the full checks and messages.
    virtual bool ReadText(JsonCursor& cursor, void* field, const FieldReadContext& ctx) const = 0;
    virtual Json Write(const void* field, const FieldWriteContext& ctx) const = 0;
    virtual void Copy(void* dst, const void* src, const FieldCloneContext& ctx) const = 0;
};

// Borrows everything: the name is not copied and must outlive the slot, and ptr addresses a member
// of the reflected object, so the slot is valid only while that object stays alive and in place.
struct FieldSlot {
    const char* name;
    void* ptr;
    const FieldOps* ops;
};

/// The declared-order list of a component's (or record's) fields, made by its Reflect().
class Fields {
  public:
    Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // Returns the list itself, so a Reflect() can chain its members: f("a", a)("b", b).
    template <class T>
    Fields& operator()(const char* name, T& value);

    // Take the span after the last field is added: an append can move the slots to the heap or to
    // a larger block there.
    std::span<const FieldSlot> slots() const {
        return spilled_.empty() ? std::span<const FieldSlot>(inline_.data(), count_)
                                : std::span<const FieldSlot>(spilled_);
    }
    // Exact, case-sensitive match by linear scan; of two slots with the same name the first wins.
    // Null when there is none.
    const FieldSlot* Find(std::string_view name) const {
        for (const auto& s : slots()) {
            if (name == s.name) {
                return &s;
            }
        }
        return nullptr;
    }

  private:
    // count_ counts inline slots only and stays at 8 once they are full. With ten fields, the
    // ninth copies the eight inline slots to the heap and goes after them, the tenth is appended
    // there, and slots() then shows the ten on the heap.
    void Append(const FieldSlot& slot) {
        if (count_ < kInline) {
            inline_[count_++] = slot;
            return;
        }
        if (spilled_.empty()) {
            spilled_.assign(inline_.begin(), inline_.end());
        }
        spilled_.push_back(slot);
    }

    // Most types have a handful of fields, and a clone lists two sets per component: kept on the
    // stack, a clone of a thousand tiles asks the heap for nothing here.
    static constexpr size_t kInline = 8;
    // Has no initialiser, so entries from count_ on hold nothing meaningful; slots() cuts its span
    // at count_ for that reason.
    std::array<FieldSlot, kInline> inline_;
    size_t count_ = 0;
    std::vector<FieldSlot> spilled_;
};

template <class T>
struct FieldTraits;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class T>
struct IsAssetPtr : std::false_type {};
// True only for a shared_ptr to an Asset or a type derived from it. The pointed-to type must be
// complete here, as a forward declaration cannot show its base.
template <class U>
struct IsAssetPtr<std::shared_ptr<U>> : std::bool_constant<std::is_base_of_v<Asset, U>> {
    using Target = U;
};
// Reflect() is asked for on a non-const object, since it hands out writable addresses; Write and
// Copy therefore cast const away before calling it.
template <class T>
concept Reflectable = requires(T& t, Fields& f) {
    t.Reflect(f);
};

std::string Describe(const Json& j);
/// True for an integer value from first to last.
bool IsIntegerIn(const Json& j, long long first, long long last);
// Only declared here, so that following a component to its object needs no definition of Component
// in this header.
SceneObject* OwnerOf(Component* c);
const SceneObject* OwnerOf(const Component* c);
}  // namespace detail

/// Reads, writes and copies one field type. Specialised by category below.
template <class T>
struct FieldTraits {
    // The bool branch must precede the integer one, because bool counts as an integral type and
    // would otherwise accept 0 and 1. A FieldError leaves a number, flag or string as it was, but
    // an array or record may be partly filled by then.
    static void Read(const Json& j, T& out, const FieldReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) {
                throw FieldError("expected true or false, got " + detail::Describe(j));
            }
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(RangedEnum<T>, "an enum read from files needs an engine::EnumRange specialisation");
            using Underlying = std::underlying_type_t<T>;
            long long first = static_cast<long long>(EnumRange<T>::kFirst);
            long long last = static_cast<long long>(EnumRange<T>::kLast);
            if (!detail::IsIntegerIn(j, first, last)) {
                throw FieldError("expected an integer from " + std::to_string(first) + " to " +
                                 std::to_string(last) + ", got " + detail::Describe(j));
            }
            out = static_cast<T>(static_cast<Underlying>(j.get<long long>()));
        } else if constexpr (std::is_integral_v<T>) {
            // The limits are compared as long long. The largest unsigned 64-bit value would turn
            // into -1 there, giving a range of 0 to -1 that no number meets.
            static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>,
                          "unsigned 64-bit fields are not read");
            // Checked before narrowing, so 256 for an 8-bit unsigned field is refused instead of
            // wrapping to 0.
            if (!detail::IsIntegerIn(j, static_cast<long long>(std::numeric_limits<T>::min()),
                                     static_cast<long long>(std::numeric_limits<T>::max()))) {
                throw FieldError("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) +
                                 " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " +
                                 detail::Describe(j));
            }
            out = static_cast<T>(j.get<long long>());
        } else if constexpr (std::is_floating_point_v<T>) {
            // A JSON number is held as a double, so 1e39 is a valid number yet beyond the float
            // maximum of about 3.4e38, and converting it would be undefined.
            if (!j.is_number() || (std::is_same_v<T, float> && !IsFloatNumber(j))) {
                throw FieldError(
                    std::string(j.is_number() ? "a number out of the float range" : "expected a number") +
                    ", got " + detail::Describe(j));
            }
            out = static_cast<T>(j.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) {
                throw FieldError("expected a string, got " + detail::Describe(j));
            }
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
            if (!FromJson(j, out)) {
                throw FieldError("expected an array of numbers, got " + detail::Describe(j));
            }
        } else if constexpr (std::is_same_v<T, Quat>) {
            // Files hold rotations as Euler angles. A quaternion does not keep whole turns, so the
            // angles Write gives back can differ from those read while meaning the same rotation.
            Vec3 euler;
            if (!FromJson(j, euler)) {
                throw FieldError("expected Euler angles [x, y, z], got " + detail::Describe(j));
            }
            out = Quat::Euler(euler);
        } else if constexpr (detail::IsVector<T>::value) {
            if (!j.is_array()) {
                throw FieldError("expected an array, got " + detail::Describe(j));
            }
            // Clearing first makes each element start from its default. With resize alone, a
            // record that omits a field would keep what the old element at that index held.
            out.clear();
            out.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                try {
                    FieldTraits<typename detail::IsVector<T>::Element>::Read(j[i], out[i], ctx);
                } catch (const FieldError& e) {
                    // Each level puts its own step in front while the error travels outwards, so a
                    // bad "size" in the third record of "items" ends up as "items: [2]: size:
                    // expected ...".
                    throw FieldError("[" + std::to_string(i) + "]: " + e.what());
                }
            }
        } else if constexpr (detail::IsRef<T>::value) {
            // Null is what Write gives for an empty reference, so it clears the field. An empty
            // string is not treated as null: it goes to the lookup as a path.
            if (j.is_null()) {
                out.reset();
                return;
            }
            if (!j.is_string()) {
                throw FieldError("expected an object path, got " + detail::Describe(j));
            }
            ReadPath(j.get_ref<const std::string&>(), out, ctx);
        } else if constexpr (detail::IsAssetPtr<T>::value) {
            if (j.is_null()) {
                out.reset();
                return;
            }
            if (!j.is_string()) {
                throw FieldError("expected a resource path, got " + detail::Describe(j));
            }
            ReadPath(j.get_ref<const std::string&>(), out, ctx);
        } else if constexpr (detail::Reflectable<T>) {
            if (!j.is_object()) {
                throw FieldError("expected an object, got " + detail::Describe(j));
            }
            Fields fields;
            out.Reflect(fields);
            // Driven by the keys in the file, not by the slots: a listed field missing from the
            // file keeps its present value, while a key that matches no slot is an error, which
            // catches misspelt names.
            for (auto it = j.begin(); it != j.end(); ++it) {
                const FieldSlot* slot = fields.Find(it.key());
                if (slot == nullptr) {
                    throw FieldError("unknown field \"" + it.key() + "\"");
                }
                try {
                    slot->ops->Read(it.value(), slot->ptr, ctx);
                } catch (const FieldError& e) {
                    throw FieldError(it.key() + ": " + e.what());
                }
            }
        } else {
            // The condition depends on T so that it fails only when this branch is chosen for a
            // type, not whenever the template is parsed.
            static_assert(sizeof(T) == 0, "field type not supported by the reflection");
        }
    }

    // False means only that the shape did not fit, and out is then untouched. A well-formed path
    // that leads nowhere throws from ReadPath instead. Vectors and records always return false
    // here and are read as Json.
    static bool ReadText(JsonCursor& cursor, T& out, const FieldReadContext& ctx) {
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color> ||
                      std::is_same_v<T, Quat>) {
            constexpr size_t kMin = std::is_same_v<T, Vec2> ? 2 : 3;
            constexpr size_t kMax = std::is_same_v<T, Vec2> ? 2 : std::is_same_v<T, Color> ? 4 : 3;
            // Filled with ones for a colour given as three numbers: [0.2, 0.4, 0.6] sets count to
            // 3, which meets kMin, and the fourth component stays 1.
            float f[4] = {1, 1, 1, 1};
            size_t count = 0;
            if (!cursor.ReadFloats(f, kMax, count) || count < kMin) {
                return false;
            }
            if constexpr (std::is_same_v<T, Vec2>) {
                out = {f[0], f[1]};
            } else if constexpr (std::is_same_v<T, Vec3>) {
                out = {f[0], f[1], f[2]};
            } else if constexpr (std::is_same_v<T, Color>) {
                out = {f[0], f[1], f[2], f[3]};
            } else {
                out = Quat::Euler({f[0], f[1], f[2]});
            }
            return true;
        } else if constexpr (std::is_same_v<T, std::string> || detail::IsRef<T>::value ||
                             detail::IsAssetPtr<T>::value) {
            std::string_view text;
            // A null reference or resource does not start with a quote, so it falls back to Read,
            // which clears the field.
            if (cursor.Next() != '"' || !cursor.ReadString(text)) {
                return false;
            }
            if constexpr (std::is_same_v<T, std::string>) {
                out.assign(text);
            } else {
                // The text is only a view, so it is copied into a string before it is used as a
                // path.
                ReadPath(std::string(text), out, ctx);
            }
            return true;
        } else {
            (void)cursor, (void)out, (void)ctx;
            return false;  // numbers and flags come as Json values, which cost no allocation
        }
    }

    /// A reference or resource named by its path.
    static void ReadPath(const std::string& path, T& out, const FieldReadContext& ctx) {
        if constexpr (detail::IsRef<T>::value) {
            using U = typename detail::IsRef<T>::Target;
            SceneObject* obj = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
            if (obj == nullptr) {
                throw FieldError("no object at path \"" + path + "\"");
            }
            if constexpr (std::is_same_v<U, SceneObject>) {
                out = Ref<U>(obj);
            } else {
                // The file names just the object; the field's type says which component is meant.
                // That component must already be on the object when the path is read.
                U* c = obj->GetComponent<U>();
                if (c == nullptr) {
                    throw FieldError("object \"" + path + "\" lacks the referenced component");
                }
                out = Ref<U>(c);
            }
        } else if constexpr (detail::IsAssetPtr<T>::value) {
            (void)ctx;
            out = Resources::Load<typename detail::IsAssetPtr<T>::Target>(path);
            if (!out) {
                throw FieldError("cannot load resource \"" + path + "\"");
            }
        } else {
            (void)path, (void)out, (void)ctx;
        }
    }

    // Gives the form that Read takes for the same type, so the branches of the two must be changed
    // together.
    static Json Write(const T& v, const FieldWriteContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(v);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
            return ToJson(v);
        } else if constexpr (std::is_same_v<T, Quat>) {
            return ToJson(v.ToEuler());
        } else if constexpr (detail::IsVector<T>::value) {
            Json arr = Json::array();
            for (const auto& e : v) {
                arr.push_back(FieldTraits<typename detail::IsVector<T>::Element>::Write(e, ctx));
            }
            return arr;
        } else if constexpr (detail::IsRef<T>::value) {
            using U = typename detail::IsRef<T>::Target;
            U* target = v.get();
            if (target == nullptr) {
                return nullptr;
            }
            const SceneObject* obj;
            if constexpr (std::is_same_v<U, SceneObject>) {
                obj = target;
            } else {
                obj = detail::OwnerOf(target);
            }
            std::string path = ctx.pathOf ? ctx.pathOf(obj) : std::string();
            // A target outside the written tree becomes null without an error. The root is "." and
            // not an empty path, so references to it survive.
            return path.empty() ? Json(nullptr) : Json(path);
        } else if constexpr (detail::IsAssetPtr<T>::value) {
            return v ? Json(v->path()) : Json(nullptr);
        } else if constexpr (detail::Reflectable<T>) {
            Json obj = Json::object();
            Fields fields;
            // Reflect() must do no more than list members: it runs here on an object the caller
            // passed as const.
            const_cast<T&>(v).Reflect(fields);
            for (const auto& s : fields.slots()) {
                obj[s.name] = s.ops->Write(s.ptr, ctx);
            }
            return obj;
        }
    }

    static void Copy(T& dst, const T& src, const FieldCloneContext& ctx) {
        if constexpr (detail::IsVector<T>::value) {
            // No clear is needed, unlike in Read, since each element is overwritten by the loop.
            // Going element by element lets references inside the vector be redirected.
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i) {
                FieldTraits<typename detail::IsVector<T>::Element>::Copy(dst[i], src[i], ctx);
            }
        } else if constexpr (detail::IsRef<T>::value) {
            using U = typename detail::IsRef<T>::Target;
            U* target = src.get();
            if constexpr (std::is_same_v<U, SceneObject>) {
                SceneObject* copy = ctx.objects.Find(target);
                // If a tree holding A and B is cloned, a reference to A in the copy leads to the
                // copy of A, while one to an object outside the tree stays shared with the
                // original. An empty reference is not found and is copied as empty.
                dst = copy != nullptr ? Ref<U>(copy) : src;
            } else {
                Component* copy = ctx.components.Find(target);
                // The table stores base pointers, so the copy has to be cast back to the type the
                // reference holds.
                dst = copy != nullptr ? Ref<U>(dynamic_cast<U*>(copy)) : src;
            }
        } else if constexpr (detail::Reflectable<T>) {
            // Field by field even when the record could be assigned whole: a Ref inside must be
            // pointed into the copy, not left pointing into the original tree.
            if constexpr (std::is_copy_assignable_v<T>) {
                dst = src;  // members the record does not list come along too
            }
            // Must come after the whole assignment, which brought the original's references along;
            // in the reverse order it would undo the redirected ones.
            Fields d, s;
            dst.Reflect(d);
            const_cast<T&>(src).Reflect(s);
            // The two lists are paired by index through untyped pointers, so Reflect() must list
            // the same members in the same order for every instance, whatever its values.
            for (size_t i = 0; i < d.slots().size(); ++i) {
                d.slots()[i].ops->Copy(d.slots()[i].ptr, s.slots()[i].ptr, ctx);
            }
        } else {
            // Plain values are duplicated, but a resource pointer is shared: original and copy use
            // the same asset.
            dst = src;
        }
    }
};

// Has no data of its own, which is why one constant instance can serve every field of type T.
template <class T>
class TypedFieldOps final : public FieldOps {
  public:
    void Read(const Json& json, void* field, const FieldReadContext& ctx) const override {
        FieldTraits<T>::Read(json, *static_cast<T*>(field), ctx);
    }
    bool ReadText(JsonCursor& cursor, void* field, const FieldReadContext& ctx) const override {
        // A type with its own traits may read only Json values.
        if constexpr (requires(T & out) { FieldTraits<T>::ReadText(cursor, out, ctx); }) {
            return FieldTraits<T>::ReadText(cursor, *static_cast<T*>(field), ctx);
        } else {
            (void)cursor, (void)field, (void)ctx;
            return false;
        }
    }
    Json Write(const void* field, const FieldWriteContext& ctx) const override {
        return FieldTraits<T>::Write(*static_cast<const T*>(field), ctx);
    }
    void Copy(void* dst, const void* src, const FieldCloneContext& ctx) const override {
        FieldTraits<T>::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src), ctx);
    }
};

template <class T>
Fields& Fields::operator()(const char* name, T& value) {
    // Created once per type and kept until the program ends, so the pointer in a slot stays valid
    // however long the slot is kept.
    static const TypedFieldOps<T> ops;
    Append({name, &value, &ops});
    return *this;
}

}  // namespace engine

#pragma once

namespace engine {

/// The values a file may give an enumeration: every value from kFirst to kLast is named. Each enum
/// that a template, scene or level field holds specialises it next to its declaration, so that a
/// number outside is refused with the file and the field named; a field of an enum without one does
/// not compile.
template <class E>
struct EnumRange;

template <class E>
concept RangedEnum = requires {
    EnumRange<E>::kFirst;
    EnumRange<E>::kLast;
};

template <RangedEnum E>
constexpr bool InEnumRange(long long value) {
    return value >= static_cast<long long>(EnumRange<E>::kFirst) &&
           value <= static_cast<long long>(EnumRange<E>::kLast);
}

}  // namespace engine

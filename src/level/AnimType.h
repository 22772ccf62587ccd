#pragma once

#include <cstdint>

#include "engine/data/EnumRange.h"

/// Whether a grid stands still or plays its rotation and path.
enum class AnimType : std::int32_t {
    Idle = 0,
    Anim = 1,
};

template <>
struct engine::EnumRange<AnimType> {
    static constexpr AnimType kFirst = AnimType::Idle, kLast = AnimType::Anim;
};

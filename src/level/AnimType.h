#pragma once

#include <cstdint>

/// Whether a grid stands still or plays its rotation and path.
enum class AnimType : std::int32_t {
    Idle = 0,
    Anim = 1,
};

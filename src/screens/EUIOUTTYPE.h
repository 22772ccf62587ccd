#pragma once

#include <cstdint>

/// What closing a screen does: destroy it (and forget it) or park it under the hide layer.
enum class EUIOUTTYPE : int32_t {
    Destroy = 0,
    Hide = 1,
};

#pragma once

#include <cstdint>

#include "engine/data/EnumRange.h"

/// What closing a screen does: destroy it (and forget it) or park it under the hide layer.
enum class EUIOUTTYPE : int32_t {
    Destroy = 0,
    Hide = 1,
};

template <>
struct engine::EnumRange<EUIOUTTYPE> {
    static constexpr EUIOUTTYPE kFirst = EUIOUTTYPE::Destroy, kLast = EUIOUTTYPE::Hide;
};

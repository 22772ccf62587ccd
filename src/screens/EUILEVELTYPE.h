#pragma once

#include <cstdint>
#include <string>

#include "engine/data/EnumRange.h"

/// Layers of the UI root; the focus goes to the highest layer that shows a screen.
enum class EUILEVELTYPE : int32_t {
    Hide = 0,
    Main = 1,
    Middle = 2,
    Pop = 3,
    Tip = 4,
};

inline constexpr int kUILevelCount = 5;

/// The enumerator's name ("Main").
std::string EUILEVELTYPEName(EUILEVELTYPE level);
/// The name of the layer's root object under the UI root ("MainRoot").
std::string LayerRootName(EUILEVELTYPE level);

template <>
struct engine::EnumRange<EUILEVELTYPE> {
    static constexpr EUILEVELTYPE kFirst = EUILEVELTYPE::Hide, kLast = EUILEVELTYPE::Tip;
};

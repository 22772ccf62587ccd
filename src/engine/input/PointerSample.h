#pragma once

#include "engine/core/Math.h"

namespace engine {

/// One reading of the pointer, fed by the platform (or a test) between frames.
/// position: screen pixels with the origin at the lower-left corner and y up.
/// fingerId: the touch's finger, or -1 for a mouse.
struct PointerSample {
    Vec2 position;
    bool pressed = false;
    int fingerId = -1;
    /// A release the platform made (the window lost the focus mid-press): it clicks nothing.
    bool cancelled = false;
};

}  // namespace engine

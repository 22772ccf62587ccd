#pragma once

#include "engine/ui/RectTransform.h"

namespace zentik::framework {

/// Moves one edge of a rectangle through its corner offsets; positive values move it inwards.
class UIRectExtensions {
  public:
    static void SetLeft(engine::RectTransform& rect, float left);
    static void SetRight(engine::RectTransform& rect, float right);
    static void SetTop(engine::RectTransform& rect, float top);
    static void SetBottom(engine::RectTransform& rect, float bottom);
};

}  // namespace zentik::framework

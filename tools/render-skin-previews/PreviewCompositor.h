#pragma once

#include "RgbaImage.h"
#include "engine/core/Math.h"

namespace skinpreviews {

/// The picture maths of a preview, apart from GL: a transparent background recovered from two
/// renders, the supersampled picture reduced, and a soft shadow under the shape.
class PreviewCompositor {
  public:
    struct Shadow {
        float blurRadius = 5;       // pixels of the final picture
        engine::Vec2 offset{0, 7};  // pixels, +y down
        float opacity = 0.45f;
    };

    /// The same opaque frame drawn over black and over white gives each pixel's coverage (how much
    /// the background showed through) and its colour; the result is reduced by factor × factor
    /// boxes, averaged with premultiplied colour so edges keep their own colour.
    static RgbaImage FromTwoBackgrounds(const RgbaImage& overBlack, const RgbaImage& overWhite, int factor);

    /// The picture over a blurred, offset, darkened copy of its own coverage.
    static RgbaImage WithShadow(const RgbaImage& picture, const Shadow& shadow);
};

}  // namespace skinpreviews

#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

/// A sprite (or a plain coloured rectangle without one) stretched over its rectangle.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    /// Draw the sprite at its own aspect ratio, centred and as large as fits in the rectangle.
    bool preserveAspect = false;
    /// A backdrop: drawn on past its rectangle by the screen's safe-area insets, so a dim stretched
    /// over the safe area covers the notch and home indicator too.
    bool coversUnsafeEdges = false;

    Image() : Graphic(GraphicKind::Image) {}
    void Reflect(Fields& f) override;

    /// The part of the rectangle (local space) that the sprite covers, preserveAspect and the
    /// unsafe edges included.
    Rect drawRect();
};

}  // namespace engine

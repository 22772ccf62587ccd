#pragma once

#include <array>

#include "engine/core/Math.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/UiBatch.h"

namespace engine {
class Canvas;
class Image;
class Scene;
class Text;
struct UIDrawItem;
}  // namespace engine

namespace platform {

class GpuResourceCache;

/// The UI pass: every root canvas in order, its graphics in sibling order, images as textured or
/// plain quads and texts from the text cache, tinted with their colour and alpha.
class UiRenderer {
  public:
    UiRenderer(GpuResourceCache& resources, FontLibrary& fonts) : resources_(resources), fonts_(fonts) {}

    bool Build() { return batch_.Build(); }
    /// Returns the draw calls made.
    int Draw(engine::Scene& scene, int width, int height);

  private:
    void DrawImage(engine::Image& image, const engine::UIDrawItem& item);
    void DrawText(engine::Text& text, const engine::UIDrawItem& item, float scaleFactor);
    /// Screen corners (origin lower left, counter-clockwise from the lower left) to the batch's
    /// top-left-origin corners, clockwise from the top left.
    std::array<UiPoint, 4> ToBatchCorners(const std::array<engine::Vec2, 4>& corners) const;

    GpuResourceCache& resources_;
    FontLibrary& fonts_;
    UiBatch batch_;
    int height_ = 0;
};

}  // namespace platform

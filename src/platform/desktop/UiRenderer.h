#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/BillboardPipeline.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/UiBatch.h"

namespace engine {
class Canvas;
class Image;
class ParticleSystem;
class Scene;
class Text;
struct UIDrawItem;
}  // namespace engine

namespace platform {

class GpuResourceCache;

/// The UI pass: every root canvas in order, its graphics in sibling order, images as textured or
/// plain quads and texts from the text cache, tinted with their colour and alpha. Particle systems
/// in a canvas's tree are drawn in the same order, through the main camera, so an effect of a
/// screen shows over the screen's own dimming.
class UiRenderer {
  public:
    UiRenderer(GpuResourceCache& resources, FontLibrary& fonts) : resources_(resources), fonts_(fonts) {}

    bool Build() { return batch_.Build() && particles_.Build(); }
    /// Returns the draw calls made.
    int Draw(engine::Scene& scene, int width, int height);

  private:
    struct CanvasParticles {
        engine::Canvas* canvas;
        engine::ParticleSystem* system;
    };
    /// Draws the canvas's graphics with its particle systems in between; returns the draw calls.
    int DrawCanvas(engine::Canvas& canvas, int width, int height);
    /// Every particle system with particles that lives in a canvas's tree.
    void CollectCanvasParticles(engine::Scene& scene);
    /// Draws the particles gathered in the scratch list; returns the draw calls.
    int DrawParticles();
    void DrawImage(engine::Image& image, const engine::UIDrawItem& item);
    void DrawText(engine::Text& text, const engine::UIDrawItem& item, float scaleFactor);
    /// Screen corners (origin lower left, counter-clockwise from the lower left) to the batch's
    /// top-left-origin corners, clockwise from the top left.
    std::array<UiPoint, 4> ToBatchCorners(const std::array<engine::Vec2, 4>& corners) const;

    GpuResourceCache& resources_;
    FontLibrary& fonts_;
    UiBatch batch_;
    BillboardPipeline particles_;
    std::vector<CanvasParticles> canvasParticles_;
    std::vector<Billboard> billboardScratch_;
    int height_ = 0;
};

}  // namespace platform

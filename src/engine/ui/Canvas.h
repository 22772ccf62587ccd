#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/EnumRange.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class RectTransform;

/// One graphic to draw: screen corners (pixels, origin lower-left, counter-clockwise from the
/// lower-left corner) and the colour to draw it with (its colour times its button tint).
struct UIDrawItem {
    Graphic* graphic;
    std::array<Vec2, 4> screenCorners;
    Color color;
};

/// A screen-space canvas: the root of a UI tree, drawn over the 3D scene.
///
/// Canvas units: the canvas is designed at referenceResolution (1080 × 1920, portrait) and
/// scaled to the screen of engine::Platform by scaleFactor = screen pixels per canvas unit.
///  - Expand (the default): the largest scale at which the whole reference area fits, so
///    nothing designed for 1080 × 1920 is cut off; the spare screen goes to the longer axis
///    (a tall phone gets a taller canvas, a wide window a wider one).
///  - MatchWidthOrHeight: the scale blends, in log space, matching the width (0) and matching
///    the height (1) by matchWidthOrHeight.
/// The canvas spans the screen in canvas units (screen size ÷ scaleFactor); the root canvas's
/// rectangle, which its children are laid out in, is the platform's safe area of it. Its own
/// Transform is left alone, UI geometry is measured relative to the canvas object.
/// A Canvas under another Canvas is an ordinary rectangle of its parent's tree.
class Canvas : public Component {
  public:
    enum class ScaleMode { Expand = 0, MatchWidthOrHeight = 1 };

    Vec2 referenceResolution{1080, 1920};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0;
    /// Root canvases draw (and take the pointer) in ascending order; ties keep the order they were enabled
    /// in.
    int sortingOrder = 0;

    void Reflect(Fields& f) override;
    void Awake() override;
    bool shapesLayout() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, ScaleMode mode, float match);
    /// The canvas size in canvas units.
    Vec2 size() const;
    /// The part of the screen clear of the platform's safe-area insets, in canvas units (lower-left
    /// of the canvas at (0, 0)); empty, not inverted, when the insets overlap.
    Rect safeArea() const;
    Vec2 screenSize() const;

    /// Screen pixels (origin lower-left) ↔ canvas units (origin at the canvas's lower-left).
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen * (1.0f / scaleFactor()); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }
    /// Points of the canvas object's local space ↔ canvas units.
    Vec2 LocalToCanvas(Vec3 local);
    Vec3 CanvasToLocal(Vec2 canvas);
    /// Points of the canvas object's local space to screen pixels (LocalToCanvas, then CanvasToScreen).
    std::array<Vec2, 4> LocalToScreen(const std::array<Vec3, 4>& local);

    /// The graphics to draw, back to front: depth-first in sibling order, skipping inactive
    /// objects and disabled graphics.
    std::vector<UIDrawItem> CollectDrawItems();
    /// The same graphics without geometry (raycasts use it), kept until the hierarchy or the set
    /// of live components changes; valid until then.
    const std::vector<Graphic*>& CollectGraphics();

    /// Every enabled root canvas of the scene, in drawing order.
    static std::vector<Canvas*> RootCanvases(Scene& scene);
    /// The same list kept by the scene's UISystem: valid until the UI trees or the canvases change.
    static const std::vector<Canvas*>& KeptRootCanvases(Scene& scene);
    /// Lays out every RectTransform under the enabled canvases (top-down Sync).
    static void LayoutAll(Scene& scene);

  private:
    RectTransform* rectTransform() const;
    /// The rectangle of the canvas object's local space that canvas units measure from: the whole
    /// screen for a root canvas.
    Rect localFrame();
    /// Every RectTransform of the canvas's tree, parents before children, kept until the hierarchy
    /// changes.
    const std::vector<RectTransform*>& LayoutOrder();

    std::vector<Graphic*> graphics_;
    uint64_t graphicsHierarchy_ = 0;
    uint64_t graphicsLive_ = 0;
    std::vector<RectTransform*> layoutOrder_;
    uint64_t layoutHierarchy_ = 0;
};

template <>
struct EnumRange<Canvas::ScaleMode> {
    static constexpr Canvas::ScaleMode kFirst = Canvas::ScaleMode::Expand,
                                       kLast = Canvas::ScaleMode::MatchWidthOrHeight;
};

}  // namespace engine

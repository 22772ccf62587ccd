#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/SafeAreaInsets.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScreenRay.h"

namespace engine {

class Canvas;

/// The rectangle of a UI element, laid out inside its parent's rectangle.
///
/// Size: along each axis the element spans the part of the parent's rectangle between its
/// anchors (anchorMin..anchorMax, fractions of the parent) plus sizeDelta. Its pivot (a fraction
/// of its own rectangle) is the point that the position places.
///
/// Position, one rule: the object's Transform local position is the pivot's position relative to
/// the parent's pivot, as for any scene object, so tweens of local position move UI elements and
/// world positions of UI elements compare like those of other objects. anchoredPosition is the
/// same point measured from the anchor reference point (the point of the parent's anchor area
/// at this element's pivot fractions). The two are kept in step: whoever wrote last wins.
///  - Writing the Transform's local position (a tween, game code) moves the element; the next
///    read of anchoredPosition or of a rectangle adopts it.
///  - When the parent's rectangle changes size (a new window size), the element keeps its
///    anchoredPosition, and its local position is moved to match.
///  - When an element is first laid out (at wake, or its first rectangle query), its
///    anchoredPosition wins: templates place UI elements by anchoredPosition, and the x and y
///    of a template's "transform.position" for a UI element are replaced. z is never touched.
///
/// Coordinates are canvas units with y up (see Canvas); rect() is in the element's own local
/// space (origin at the pivot), canvasRect() in the root canvas's space with its lower-left
/// corner at (0, 0), screenRect() in screen pixels with the origin at the lower-left corner.
class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    void Reflect(Fields& f) override;
    void Awake() override;
    bool shapesLayout() const override { return true; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    /// Lower-left corner's offset from the lower-left anchor, upper-right corner's from the upper-right
    /// anchor.
    Vec2 offsetMin();
    Vec2 offsetMax();

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vec2 v);
    /// Makes the rectangle this long along an axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the element's local space: (−pivot × size, size); a root canvas's is the
    /// safe area of the screen.
    Rect rect();
    Vec2 size() { return rect().size(); }
    /// Corners in world space, counter-clockwise from the lower-left.
    std::array<Vec3, 4> GetWorldCorners();
    /// Corners in root-canvas units (lower-left of the canvas at (0, 0)), counter-clockwise from the
    /// lower-left.
    std::array<Vec2, 4> GetCanvasCorners();
    std::array<Vec2, 4> GetScreenCorners();
    /// Corners of a rectangle of the element's local space, in screen pixels.
    std::array<Vec2, 4> LocalRectToScreen(Rect local);
    /// Bounding rectangles of those corners (exact for elements that are not rotated).
    Rect canvasRect();
    Rect screenRect();

    /// Whether a screen point (pixels, origin lower-left) falls inside the rectangle, rotation and scale
    /// included.
    bool ContainsScreenPoint(Vec2 screenPoint);
    /// The same for a ray made through a root canvas (the test of many elements of one canvas).
    bool ContainsScreenPoint(const ScreenRay& ray);
    static ScreenRay RayThrough(Canvas& root, Vec2 screenPoint);
    /// A screen point in the element's local space (origin at its pivot); false when the element is edge-on.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local);

    /// The rectangle of the parent that this element is laid out in (the parent's rect(), the
    /// canvas size for a root canvas, or an empty one when there is none).
    Rect parentRect();
    /// The canvas that draws the element: the nearest Canvas up the hierarchy, then its root canvas.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    /// Brings the local position and anchoredPosition into step (see the class comment); the
    /// getters do it, the layout pass calls it top-down every frame.
    void Sync();
    /// Syncs each in turn, parents before children, under one look at what layouts depend on.
    static void SyncAll(const std::vector<RectTransform*>& topDown);

    /// Rectangles are computed once and kept until a rectangle's fields, the hierarchy, the
    /// screen size or its safe area change. Whatever else changes what they derive from (a canvas's scaling
    /// fields) calls this.
    static void InvalidateLayouts();

  private:
    /// What every kept rectangle was computed under.
    struct LayoutKey {
        uint64_t edits = 0;
        uint64_t hierarchy = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        SafeAreaInsets safeArea;
        bool operator==(const LayoutKey&) const = default;
    };
    /// Numbers the layout keys as they are seen, so that a kept rectangle is checked with one compare.
    using LayoutEpoch = uint64_t;
    static LayoutEpoch CurrentLayoutEpoch();
    // The ...Under forms take the key their caller looked up once, for a pass over many rectangles.
    /// Recomputes the kept rectangle when the layout key moved.
    void RefreshLayout(LayoutEpoch key) {
        if (key != layoutEpoch_) {
            Relayout(key);
        }
    }
    void Relayout(LayoutEpoch key);
    Rect RectUnder(LayoutEpoch key);
    Rect ParentRectUnder(LayoutEpoch key);
    bool IsRootCanvasRect(LayoutEpoch key);
    Vec2 AnchorReference(LayoutEpoch key);
    void PlaceFromAnchored();
    void PlaceFromAnchored(LayoutEpoch key);
    void SyncUnder(LayoutEpoch key);
    void SyncPlacement(LayoutEpoch key);
    void SyncAncestors();
    void SyncAncestorsUnder(LayoutEpoch key);
    bool RayToLocal(const ScreenRay& ray, Vec2& local);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    bool placed_ = false;
    Vec2 lastLocal_{};
    Vec2 lastReference_{};

    LayoutEpoch layoutEpoch_ = 0;
    // The layout and Transform version of the last sync that left it in step.
    LayoutEpoch syncedEpoch_ = 0;
    uint64_t syncedVersion_ = 0;
    Rect rect_{};
    bool rootCanvasRect_ = false;
    RectTransform* parentRect_ = nullptr;
};

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/data/EnumRange.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// A view whose content rectangle moves inside a viewport: dragged by the pointer along the
/// enabled axes, gliding on with inertia after release, optionally held to (Clamped) or pulled
/// back to (Elastic) the viewport's bounds. It moves the content's anchoredPosition.
///
/// onValueChanged is raised with normalizedPosition, once per frame in which the content's
/// position or the bounds changed, whoever moved it (drag, inertia, a tween, code setting the
/// content's local position). The check and the glide run in the UI system after the frame's
/// updates, on unscaled time, so a paused game still scrolls.
///
/// A subclass that overrides OnEnable / OnDisable calls the ScrollRect versions: they join and
/// leave the UI system, and disabling drops a drag and the glide.
class ScrollRect : public Component, public UIPointerTarget {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    /// The visible window; empty = this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull-back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    /// Raised with normalizedPosition whenever the content moved (see the class comment).
    UIEvent<Vec2> onValueChanged;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Glide speed in canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// 0..1 per axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    RectTransform* viewRect() const;
    /// The content's rectangle and the viewport's, both in the viewport's local space.
    Rect contentBounds();
    Rect viewBounds();

    /// One frame of glide, pull-back and change detection (the UI system calls it).
    void LateStep(float unscaledDt);

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    Vec2 OffsetOutOfBounds(Vec2 delta);
    void SetContentAnchoredPosition(Vec2 position);
    bool PointerInViewport(const PointerEventData& e, Vec2& local);

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Vec2 prevPosition_{};
    Rect prevContentBounds_{};
    Rect prevViewBounds_{};
    bool hasPrev_ = false;
};

template <>
struct EnumRange<ScrollRect::MovementType> {
    static constexpr ScrollRect::MovementType kFirst = ScrollRect::MovementType::Unrestricted,
                                              kLast = ScrollRect::MovementType::Clamped;
};

}  // namespace engine

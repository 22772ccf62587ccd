#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// One pointer's state as the UI event system hands it to widgets. Positions are screen pixels
/// with the origin at the lower-left corner.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    /// The object whose widget took the press, and the one being dragged, if any.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    /// Cleared once a drag begins: a press that turned into a drag is no click.
    bool eligibleForClick = false;
};

/// What a UI widget can receive from the pointer. Mixed into components (Button, ScrollRect);
/// the event system looks for it from the hit graphic's object up to the canvas.
class UIPointerTarget {
  public:
    virtual ~UIPointerTarget() = default;

    /// Whether it takes presses and clicks (a Button) and whether it takes drags (a ScrollRect).
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(PointerEventData& /*e*/) {}
    virtual void OnPointerUp(PointerEventData& /*e*/) {}
    virtual void OnPointerClick(PointerEventData& /*e*/) {}
    /// The pointer entered or left the widget's object while pressed on it.
    virtual void OnPointerEnter(PointerEventData& /*e*/) {}
    virtual void OnPointerExit(PointerEventData& /*e*/) {}
    /// Sent at the press to the drag target, before any movement (stops inertia).
    virtual void OnInitializePotentialDrag(PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(PointerEventData& /*e*/) {}
    virtual void OnDrag(PointerEventData& /*e*/) {}
    virtual void OnEndDrag(PointerEventData& /*e*/) {}
};

}  // namespace engine

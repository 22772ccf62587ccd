#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class UIPointerTarget;

/// Turns the pointer into presses, clicks and drags on UI widgets. The input system runs it
/// once per frame, after sampling the pointer:
///  - press: the topmost raycast graphic under the pointer (root canvases by sortingOrder, then
///    drawing order) is hit; from its object up, the first widget that takes presses gets
///    OnPointerDown, the first that takes drags gets OnInitializePotentialDrag;
///  - moving more than dragThreshold pixels while pressed begins a drag on the drag widget
///    (the press is then no click);
///  - release: OnPointerUp to the pressed widget, OnPointerClick if the release is over the same
///    widget and no drag began, OnEndDrag to the dragged one.
/// Only the frame's final pointer state counts; a press and release within one frame is a tap.
class UIEventSystem {
  public:
    /// Pixels the pointer must move while pressed before a drag begins.
    static inline float dragThreshold = 10;

    void Process(Scene& scene);

    /// Topmost graphic under the screen point that takes the pointer, or null.
    static Graphic* RaycastTop(Scene& scene, Vec2 screenPoint);
    /// Every graphic under the point that takes the pointer, topmost first.
    static std::vector<Graphic*> RaycastAll(Scene& scene, Vec2 screenPoint);

    const PointerEventData& pointer() const { return data_; }

  private:
    void Press(Scene& scene);
    void Move(Scene& scene);
    void Release(Scene& scene);

    PointerEventData data_;
    Ref<Component> pressTarget_;
    Ref<Component> dragTarget_;
    bool pointerInsidePress_ = false;
    bool pressed_ = false;
};

}  // namespace engine

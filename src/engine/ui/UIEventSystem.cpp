/*
 * Turns one pointer sample per frame into callbacks on widgets. Process copies the sample into
 * data_, then runs Press, Move and Release, which share data_ and the two targets chosen at press
 * time. A hit test finds the topmost graphic, and FindTarget climbs from its object to a widget.
 * The targets are Refs, read again after a callback because a handler may destroy the widget.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Starts at obj itself, and a null obj gives null. On one object the first matching component
// wins; disabled ones are skipped, so an ancestor can take over.
template <class Pred>
Component* FindTarget(SceneObject* obj, Pred wants) {
    for (; obj != nullptr; obj = obj->parent()) {
        for (const auto& c : obj->components()) {
            if (c->isDestroyed() || !c->isActiveAndEnabled()) {
                continue;
            }
            if (auto* t = dynamic_cast<UIPointerTarget*>(c.get()); t != nullptr && wants(*t)) {
                return c.get();
            }
        }
    }
    return nullptr;
}

// Only the topmost graphic is asked: one with no press widget on its object or above hides any
// widget behind it.
Component* PressTargetAt(Scene& scene, Vec2 p) {
    Graphic* hit = UIEventSystem::RaycastTop(scene, p);
    return hit != nullptr
               ? FindTarget(&hit->sceneObject(), [](UIPointerTarget& t) { return t.HandlesPress(); })
               : nullptr;
}

UIPointerTarget* AsTarget(Component* c) {
    return dynamic_cast<UIPointerTarget*>(c);
}
}  // namespace

namespace {
// Calls hit(graphic) for each graphic under the point, topmost first, until it returns true.
template <class Hit>
void ForEachHit(Scene& scene, Vec2 screenPoint, Hit hit) {
    // The canvases are kept in drawing order, so walking backwards meets the topmost first.
    const auto& canvases = Canvas::KeptRootCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& graphics = (*it)->CollectGraphics();
        ScreenRay ray;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->Hittable()) {
                continue;
            }
            if (ray.root == nullptr) {
                ray = RectTransform::RayThrough(**it, screenPoint);  // once per canvas, when needed
            }
            if ((*g)->Raycast(ray) && hit(*g)) {
                return;
            }
        }
    }
}
}  // namespace

std::vector<Graphic*> UIEventSystem::RaycastAll(Scene& scene, Vec2 screenPoint) {
    std::vector<Graphic*> out;
    ForEachHit(scene, screenPoint, [&out](Graphic* g) {
        out.push_back(g);
        return false;
    });
    return out;
}

Graphic* UIEventSystem::RaycastTop(Scene& scene, Vec2 screenPoint) {
    Graphic* top = nullptr;
    ForEachHit(scene, screenPoint, [&top](Graphic* g) {
        top = g;
        return true;
    });
    return top;
}

void UIEventSystem::Process(Scene& scene) {
    data_.pointerId = Input::FirstTouchFingerId();
    data_.position = Input::pointerPosition();
    data_.delta = Input::rawPointerDelta();
    if (Input::PrimaryDown()) {
        if (pressed_) {
            // Runs before Press, which overwrites the targets, so the old widget still gets its
            // OnPointerUp.
            Release(scene);  // released and pressed again between two frames
        }
        Press(scene);
    }
    // Not an else: a tap within one frame can get down, up and click from this one call.
    if (pressed_) {
        Move(scene);
        if (!Input::PrimaryHeld()) {
            // A cancelled pointer still gives OnPointerUp, but no click.
            data_.eligibleForClick = data_.eligibleForClick && !Input::PrimaryCancelled();
            Release(scene);
        }
    }
}

void UIEventSystem::Press(Scene& scene) {
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.pointerDrag.reset();
    data_.pointerPress.reset();
    pressed_ = true;
    Graphic* hit = RaycastTop(scene, data_.position);
    SceneObject* obj = hit != nullptr ? &hit->sceneObject() : nullptr;
    Component* press = FindTarget(obj, [](UIPointerTarget& t) { return t.HandlesPress(); });
    Component* drag = FindTarget(obj, [](UIPointerTarget& t) { return t.HandlesDrag(); });
    pressTarget_ = press;
    dragTarget_ = drag;
    // Starts inside, so the first Move raises no OnPointerEnter for the press itself.
    pointerInsidePress_ = press != nullptr;
    if (press != nullptr) {
        data_.pointerPress = &press->sceneObject();
        RunGuarded(press, "OnPointerDown", [&] { AsTarget(press)->OnPointerDown(data_); });
    }
    if (Component* d = dragTarget_.get()) {
        RunGuarded(d, "OnInitializePotentialDrag", [&] { AsTarget(d)->OnInitializePotentialDrag(data_); });
    }
}

void UIEventSystem::Move(Scene& scene) {
    if (Component* press = pressTarget_.get()) {
        // Inside means a new press here would pick the same widget, so another widget's graphic
        // covering it counts as leaving.
        bool inside = PressTargetAt(scene, data_.position) == press;
        if (inside != pointerInsidePress_) {
            pointerInsidePress_ = inside;
            if (inside) {
                RunGuarded(press, "OnPointerEnter", [&] { AsTarget(press)->OnPointerEnter(data_); });
            } else {
                RunGuarded(press, "OnPointerExit", [&] { AsTarget(press)->OnPointerExit(data_); });
            }
        }
    }
    Component* drag = dragTarget_.get();
    if (drag == nullptr) {
        return;
    }
    // Measured from the press point, not per frame: with a threshold of 10, an offset of (6, 8)
    // has length 10 and begins the drag, while (6, 7) with about 9.2 does not.
    if (!data_.dragging && (data_.position - data_.pressPosition).Length() >= dragThreshold) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        data_.pointerDrag = &drag->sceneObject();
        RunGuarded(drag, "OnBeginDrag", [&] { AsTarget(drag)->OnBeginDrag(data_); });
    }
    // The frame that begins a drag also sends OnDrag if the pointer moved in it; a resting pointer
    // sends none.
    if (data_.dragging && data_.delta != Vec2{}) {
        if (Component* d = dragTarget_.get()) {
            RunGuarded(d, "OnDrag", [&] { AsTarget(d)->OnDrag(data_); });
        }
    }
}

void UIEventSystem::Release(Scene& scene) {
    pressed_ = false;
    // Looked up before OnPointerUp, whose handler may hide or move the widget; afterwards this
    // pointer is only compared, not dereferenced.
    Component* overPress = PressTargetAt(scene, data_.position);
    if (Component* press = pressTarget_.get()) {
        RunGuarded(press, "OnPointerUp", [&] { AsTarget(press)->OnPointerUp(data_); });
        if (data_.eligibleForClick && overPress == press) {
            if (Component* still = pressTarget_.get()) {
                RunGuarded(still, "OnPointerClick", [&] { AsTarget(still)->OnPointerClick(data_); });
            }
        }
    }
    if (data_.dragging) {
        if (Component* d = dragTarget_.get()) {
            RunGuarded(d, "OnEndDrag", [&] { AsTarget(d)->OnEndDrag(data_); });
        }
    }
    // Cleared last, so the handlers above still see the drag state and the objects in data_.
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
    pressTarget_.reset();
    dragTarget_.reset();
}

}  // namespace engine

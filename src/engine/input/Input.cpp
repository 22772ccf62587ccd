/*
 * Turns queued pointer samples into one state per frame. Feed queues them on the active scene's
 * InputSystem, and BeginFrame drains that queue, works out the press and release flags and
 * measures the movement. The state is static, so it is shared by all scenes.
 */
#include "engine/input/Input.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

void Input::Feed(const PointerSample& sample) {
    // Without an active scene the sample is dropped.
    if (Scene* scene = Scene::Active()) {
        scene->System<InputSystem>().Push(sample);
    }
}

void Input::BeginFrame(Scene& scene) {
    auto samples = scene.System<InputSystem>().TakePending();
    down_ = false;
    up_ = false;
    cancelled_ = false;
    rawDelta_ = {};
    Vec2 previous = position_;
    bool held = held_;
    for (const PointerSample& s : samples) {
        // Compared with the previous sample, not the previous frame: a press and release in one
        // batch set both flags and leave held false, while repeated pressed samples set nothing.
        if (s.pressed && !held) {
            down_ = true;
        } else if (!s.pressed && held) {
            up_ = true;
            cancelled_ = s.cancelled;
        }
        held = s.pressed;
        position_ = s.position;
        fingerId_ = s.fingerId;
    }
    held_ = held;
    boardDelta_ = {};
    // Must precede BoardDelta, which falls back on this scale.
    RefreshScale();
    if (!down_) {
        rawDelta_ = position_ - previous;  // a touch that just landed has not moved
        boardDelta_ = BoardDelta(previous, position_);
    }
}

Vec2 Input::BoardDelta(Vec2 from, Vec2 to) {
    if (from == to) {
        return {};
    }
    if (Camera* cam = Camera::main()) {
        std::optional<Vec3> a = cam->ScreenToPlane(from, planeZ_);
        std::optional<Vec3> b = cam->ScreenToPlane(to, planeZ_);
        if (a && b) {
            return {b->x - a->x, b->y - a->y};
        }
    }
    return (to - from) * deltaScale_;
}

void Input::RefreshScale() {
    if (!followCamera_) {
        return;
    }
    if (Camera* cam = Camera::main()) {
        float units = cam->WorldUnitsPerPixel(planeZ_);
        // A scale of zero or below is ignored, keeping the last usable one.
        if (units > 0) {
            deltaScale_ = units;
        }
    }
}

void Input::SetDeltaScale(float unitsPerPixel) {
    if (unitsPerPixel > 0) {
        followCamera_ = false;
        deltaScale_ = unitsPerPixel;
    } else {
        // The old scale stays in place until the next RefreshScale.
        followCamera_ = true;
    }
}

bool Input::IsPointerOverUI(int /*fingerId*/) {
    // One pointer is tracked: whichever finger (or the mouse) the platform feeds.
    Scene* scene = Scene::Active();
    return scene != nullptr && UIEventSystem::RaycastTop(*scene, position_) != nullptr;
}

void Input::ResetPointer() {
    down_ = held_ = up_ = false;
    position_ = {};
    rawDelta_ = {};
    boardDelta_ = {};
    fingerId_ = -1;
}

void Input::Reset() {
    ResetPointer();
    deltaScale_ = 1;
    followCamera_ = true;
    planeZ_ = 0;
}

}  // namespace engine

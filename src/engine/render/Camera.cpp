/*
 * Lists enabled cameras in their scene's registry and converts between world space and screen
 * pixels, using the camera's transform, its field of view and the platform's screen size. World to
 * screen goes through viewMatrix, while the way back builds a ray straight from the transform,
 * which ScreenToPlane then cuts with a plane of constant z. Both directions use the same
 * half-angle tangent and aspect, so they must change together to stay each other's inverse. The
 * screen size is read again on each call, with portrait fallbacks when there is no platform.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
const std::string kMainCameraTag = "MainCamera";
}

void Camera::Reflect(Fields& f) {
    f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "backgroundColor", backgroundColor)("clearFlags", clearFlags)("depth", depth);
}

void Camera::OnEnable() {
    sceneObject().scene().Registry<Camera>().Add(*this);
}

void Camera::OnDisable() {
    sceneObject().scene().Registry<Camera>().Remove(*this);
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    const LiveList<Camera>* cameras = scene != nullptr ? scene->FindRegistry<Camera>() : nullptr;
    if (cameras == nullptr) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* c : cameras->items()) {
        if (c->CompareTag(kMainCameraTag)) {
            return c;
        }
        // Kept only as the fallback; the search goes on because a tagged camera later in the list
        // still wins.
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

float Camera::aspect() {
    if (!Platform::HasCurrent()) {
        return 9.0f / 16.0f;
    }
    const Platform& p = Platform::Current();
    return p.screenHeight() > 0 ? static_cast<float>(p.screenWidth()) / static_cast<float>(p.screenHeight())
                                : 9.0f / 16.0f;
}

Mat4 Camera::viewMatrix() const {
    Mat4 mirror;
    mirror.m[10] = -1;  // local +z ahead → eye −z
    const Transform& t = transform();
    // The scale is fixed at 1, so scaling the camera's object does not stretch the view.
    Mat4 worldToCamera = Mat4::TRS(t.position(), t.rotation(), {1, 1, 1}).Inverse();
    // The mirror is applied last, so it negates the camera's own z, not the world's: a point 5
    // units ahead ends at eye z = −5.
    return mirror * worldToCamera;
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

float Camera::WorldUnitsPerPixel(float planeZ) const {
    Vec3 eye = transform().position();
    Vec3 forward = transform().rotation() * Vec3{0, 0, 1};
    if (std::fabs(forward.z) < 1e-6f) {
        return 0;
    }
    float along = (planeZ - eye.z) / forward.z;  // distance to the plane straight ahead
    if (along <= 0) {
        return 0;
    }
    int height = Platform::HasCurrent() ? Platform::Current().screenHeight() : 1920;
    if (height <= 0) {
        return 0;
    }
    // With a 60° field of view and the plane 10 ahead, 2 · 10 · tan 30° ≈ 11.55 units are visible;
    // over 1920 pixels that is about 0.006 per pixel.
    float visibleHeight = 2 * along * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return visibleHeight / static_cast<float>(height);
}

namespace {

Vec2 ScreenSize() {
    if (!Platform::HasCurrent()) {
        return {1080, 1920};
    }
    const Platform& p = Platform::Current();
    return {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

}  // namespace

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = viewMatrix().TransformPoint(world);
    float depth = -eye.z;
    if (std::fabs(depth) < 1e-9f) {
        return {0, 0, 0};
    }
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Behind the camera depth is negative, so this division also flips x and y; callers must check
    // the returned z before using the pixel.
    float ndcX = eye.x / (depth * t * aspect());
    float ndcY = eye.y / (depth * t);
    Vec2 size = ScreenSize();
    return {(ndcX * 0.5f + 0.5f) * size.x, (ndcY * 0.5f + 0.5f) * size.y, depth};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec2 size = ScreenSize();
    // A screen without width or height maps to the centre of the view instead of dividing by zero.
    float ndcX = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
    float ndcY = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 local{ndcX * t * aspect(), ndcY * t, 1};  // one unit ahead along the camera's +z
    return {transform().position(), transform().rotation() * local};
}

std::optional<Vec3> Camera::ScreenToPlane(Vec2 screen, float planeZ) const {
    Ray ray = ScreenPointToRay(screen);
    if (std::fabs(ray.direction.z) < 1e-6f) {
        return std::nullopt;
    }
    // Counted in lengths of ray.direction, not in world units, so the sum below is right even when
    // the direction is not of unit length.
    float along = (planeZ - ray.origin.z) / ray.direction.z;
    if (along <= 0) {
        return std::nullopt;
    }
    return ray.origin + ray.direction * along;
}

}  // namespace engine

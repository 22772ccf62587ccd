#include "gameplay/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "gameplay/GameManager.h"

namespace {

constexpr float kHalfTile = 0.5f;

/// The largest tangents, up or down and to either side, at which the camera sees the points in
/// front of it.
struct Reach {
    float vertical = 0;
    float horizontal = 0;
};

Reach ReachOf(const engine::Camera& camera, const std::vector<engine::Vec3>& points) {
    const engine::Transform& t = camera.transform();
    engine::Quat toCamera = t.rotation().Inverse();
    Reach reach;
    for (const engine::Vec3& point : points) {
        engine::Vec3 local = toCamera * (point - t.position());
        if (local.z <= 0) {
            continue;  // behind the camera: no field of view shows it
        }
        reach.vertical = std::max(reach.vertical, std::fabs(local.y) / local.z);
        reach.horizontal = std::max(reach.horizontal, std::fabs(local.x) / local.z);
    }
    return reach;
}

}  // namespace

std::vector<engine::Vec3> CameraFit::PlayAreaCorners() {
    // The floor's tiles are one unit wide around whole coordinates; pieces stand on it up to a
    // cube's height (the nearer to the camera, the further out they reach on screen).
    constexpr float kFloorZ = 0;
    constexpr float kCubeTopZ = -1.5f;
    const float left = GameManager::kGroundMinX - kHalfTile;
    const float right = GameManager::kGroundMaxX + kHalfTile;
    const float near = GameManager::kGroundMinY - kHalfTile;
    const float far = GameManager::kGroundMaxY + kHalfTile;
    std::vector<engine::Vec3> corners;
    for (float x : {left, right}) {
        for (float y : {near, far}) {
            for (float z : {kFloorZ, kCubeTopZ}) {
                corners.push_back({x, y, z});
            }
        }
    }
    return corners;
}

std::vector<engine::Vec3> CameraFit::FrameEnds() {
    // The game scene's frame bars stand 1.7 units out from the floor's ends and 1.1 above it. The
    // camera is not turned sideways, so a point's height on screen does not depend on its x.
    constexpr float kBeyondFloor = 1.7f;
    constexpr float kTopZ = -1.1f;
    const float near = GameManager::kGroundMinY - kHalfTile - kBeyondFloor;
    const float far = GameManager::kGroundMaxY + kHalfTile + kBeyondFloor;
    return {{0, near, kTopZ}, {0, far, kTopZ}};
}

float CameraFit::FieldOfViewFitting(const engine::Camera& camera, float aspect) {
    const Reach play = ReachOf(camera, PlayAreaCorners());
    float tangent = std::max(play.vertical, play.horizontal / aspect);
    // In landscape the height is what limits the view, and the play area alone would put the
    // frame's near end on the bottom edge. From square to 4:3 the view eases out to show both ends
    // of the frame with a margin, so turning a window past square makes no jump.
    const float landscape = engine::Clamp01((aspect - 1) * 3);
    if (landscape > 0) {
        const float framed = ReachOf(camera, FrameEnds()).vertical / (1 - 2 * kLandscapeMargin);
        tangent = std::max(tangent, play.vertical + (framed - play.vertical) * landscape);
    }
    return 2 * std::atan(tangent) * engine::kRad2Deg;
}

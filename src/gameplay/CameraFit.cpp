#include "gameplay/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "gameplay/GameManager.h"

std::vector<engine::Vec3> CameraFit::PlayAreaCorners() {
    // The floor's tiles are one unit wide around whole coordinates; pieces stand on it up to a
    // cube's height (the nearer to the camera, the further out they reach on screen).
    constexpr float kHalfTile = 0.5f;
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

float CameraFit::FieldOfViewShowing(const engine::Camera& camera, const std::vector<engine::Vec3>& points,
                                    float aspect) {
    const engine::Transform& t = camera.transform();
    engine::Quat toCamera = t.rotation().Inverse();
    float tangent = 0;
    for (const engine::Vec3& point : points) {
        engine::Vec3 local = toCamera * (point - t.position());
        if (local.z <= 0) {
            continue;  // behind the camera: no field of view shows it
        }
        tangent = std::max({tangent, std::fabs(local.y) / local.z, std::fabs(local.x) / (local.z * aspect)});
    }
    return 2 * std::atan(tangent) * engine::kRad2Deg;
}

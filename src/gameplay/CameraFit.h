#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

/// The vertical field of view at which a camera, where it stands, shows every one of a set of
/// points on a screen of a given aspect (width ÷ height), and no wider.
class CameraFit {
  public:
    /// Where the eater and a cube can be, out to the side walls' inner faces, on the game's board.
    static std::vector<engine::Vec3> PlayAreaCorners();

    static float FieldOfViewShowing(const engine::Camera& camera, const std::vector<engine::Vec3>& points,
                                    float aspect);
};

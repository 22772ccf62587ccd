#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

/// The vertical field of view at which a camera, where it stands, shows the board on a screen of a
/// given aspect (width ÷ height), and no wider.
class CameraFit {
  public:
    /// How much of a landscape screen's height is kept clear below the frame's near end.
    static constexpr float kLandscapeMargin = 0.03f;

    /// Where the eater and a cube can be, out to the side walls' inner faces, on the game's board.
    static std::vector<engine::Vec3> PlayAreaCorners();
    /// The top outer edges of the frame's near and far bars, at mid-width: only their height on
    /// screen matters.
    static std::vector<engine::Vec3> FrameEnds();

    /// The view that shows the play area on any screen and, in landscape, the frame's ends with a
    /// margin; portrait screens are fitted by the play area alone.
    static float FieldOfViewFitting(const engine::Camera& camera, float aspect);
};
